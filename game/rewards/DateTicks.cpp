#include "game/rewards/DateTicks.h"

#include <charconv>
#include <chrono>
#include <ctime>

namespace DateTicks {

std::int64_t toBinary(std::int64_t localTicks, std::int64_t utcOffset) {
    std::int64_t ticks = localTicks - utcOffset;
    if (ticks < 0) ticks += kCeiling;
    return std::int64_t(std::uint64_t(ticks) | kLocalKind);
}

std::optional<std::int64_t> fromBinary(std::int64_t value, std::int64_t utcOffset) {
    const auto bits = std::uint64_t(value);
    std::int64_t ticks = std::int64_t(bits & kTicksMask);
    if (bits & kLocalKind) {
        if (ticks > kCeiling - kPerDay) ticks -= kCeiling; // wrapped just under year 1
        ticks += utcOffset;
        // Within a day of either end the offset may push it over; the calendar keeps it in.
        if (ticks < 0) ticks = 0;
        if (ticks > kMax) ticks = kMax;
        return ticks;
    }
    if (ticks > kMax) return std::nullopt;
    return ticks;
}

std::optional<std::int64_t> parse(const std::string& text) {
    std::int64_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, err] = std::from_chars(first, last, value);
    if (err != std::errc() || end != last || text.empty()) return std::nullopt;
    return value;
}

std::int64_t utcNow() {
    using namespace std::chrono;
    const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return kUnixEpoch + since / 100;
}

std::int64_t utcOffsetNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    std::tm utc{};
    if (const std::tm* l = std::localtime(&now)) local = *l;
    if (const std::tm* u = std::gmtime(&now)) utc = *u;
    // The UTC fields read as local time: how far that lies from now is the offset.
    utc.tm_isdst = local.tm_isdst;
    const std::time_t asLocal = std::mktime(&utc);
    if (asLocal == std::time_t(-1)) return 0;
    return std::int64_t(now - asLocal) * kPerSecond;
}

} // namespace DateTicks
