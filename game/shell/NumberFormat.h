#pragma once
// Cash texts: the "N0" format, whole numbers with group separators ("12,345").
#include <string>

namespace game {
std::string formatN0(long long value);
std::string formatN0(int value);
std::string formatN0(double value); // rounded to the nearest whole number
} // namespace game
