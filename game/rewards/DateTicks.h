#pragma once
// The date value the daily reward keeps in the saved state: a signed 64-bit number whose bits
// 0..61 count 100-nanosecond ticks since 0001-01-01 00:00 and whose bits 62..63 hold the kind.
// A local time is kept as its UTC tick count with bit 63 set (so its decimal text is negative);
// a value with bit 63 clear is a plain tick count without time zone.
#include <cstdint>
#include <optional>
#include <string>

namespace DateTicks {

inline constexpr std::int64_t kPerSecond = 10'000'000;
inline constexpr std::int64_t kPerDay = kPerSecond * 86'400;
// 0001-01-01 to 1970-01-01.
inline constexpr std::int64_t kUnixEpoch = 621'355'968'000'000'000;
// The last tick of 9999-12-31.
inline constexpr std::int64_t kMax = 3'155'378'975'999'999'999;
inline constexpr std::uint64_t kLocalKind = 1ull << 63;
inline constexpr std::uint64_t kTicksMask = (1ull << 62) - 1;
// Tick counts of local kind wrap below this when the offset pushes them under year 1.
inline constexpr std::int64_t kCeiling = std::int64_t(1ull << 62);

// A local moment (local ticks, with the UTC offset in force) as the stored value.
std::int64_t toBinary(std::int64_t localTicks, std::int64_t utcOffset);
// The stored value as local ticks: local kind through the offset given, a plain count as it is.
// Nothing for a value whose tick count lies outside the calendar.
std::optional<std::int64_t> fromBinary(std::int64_t value, std::int64_t utcOffset);
// The stored text as its number: nothing for anything but a whole decimal that fits 64 bits.
std::optional<std::int64_t> parse(const std::string& text);

// The device clock: UTC now in ticks, and the local offset from UTC now.
std::int64_t utcNow();
std::int64_t utcOffsetNow();

} // namespace DateTicks
