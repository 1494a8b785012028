#pragma once
#include <cstdint>

// Where the standard banner sits.
enum class BannerPos : int32_t { Top = 0, Bottom = 1 };
