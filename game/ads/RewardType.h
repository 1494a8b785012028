#pragma once
#include <cstdint>

// What the next completed rewarded video pays.
enum class RewardType : int32_t {
    DoubleCash = 0,
    Skip = 1,
    FreeCash = 2,
    infinityCash = 3,
    DailyReward = 4,
    Infinite = 5
};
