/*
 * Writes whole numbers with a comma between groups of three digits. The int and double overloads
 * convert their value and hand it to the long long one.
 */
#include "game/shell/NumberFormat.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

std::string formatN0(long long value) {
    // Work on the magnitude as unsigned so the most negative value has no overflow.
    const bool negative = value < 0;
    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value) : value;
    std::string digits = std::to_string(magnitude);
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // n - i is the number of digits still to write: 12345 gets its comma at index 2, with
        // three left. The i > 0 test keeps 123456 from starting with one.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string formatN0(int value) { return formatN0(static_cast<long long>(value)); }

std::string formatN0(double value) {
    if (std::isnan(value)) return "NaN";
    const double r = std::round(value);
    // Converting a double outside the long long range, about 9.22e18 either way, is undefined, so
    // large values and infinities become the nearest limit.
    if (r >= 9.2e18) return formatN0(std::numeric_limits<long long>::max());
    if (r <= -9.2e18) return formatN0(std::numeric_limits<long long>::min());
    return formatN0(static_cast<long long>(r));
}

} // namespace game
