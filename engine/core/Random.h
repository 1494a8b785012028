#pragma once
// One seedable generator for the whole game, so a run with --seed replays exactly.
#include "engine/math/Math.h"

#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(uint64_t s);
    // Integer in [min, maxExclusive); min when the range is empty.
    static int range(int min, int maxExclusive);
    // Float in [min, max].
    static float range(float min, float max);
    static float value(); // [0, 1]
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();
};

} // namespace engine
