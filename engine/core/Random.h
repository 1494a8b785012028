#pragma once
// Seedable generators, so a run with --seed replays exactly. The game draws from one stream;
// what is only seen or heard (particles that hit nothing, which spark or voice plays) draws from
// another, so how many effects run, or whether they run at all, never changes how a seeded run
// plays.
#include "engine/math/Math.h"

#include <cstdint>
#include <random>

namespace engine {

class RandomStream {
public:
    explicit RandomStream(uint64_t s) : gen_(s) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // Integer in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive);
    // Float in [min, max].
    float range(float min, float max);
    float value(); // [0, 1]
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    Vector2 insideUnitCircle();
    Quaternion rotation();

private:
    std::mt19937_64 gen_;
};

class Random {
public:
    // Seeds both streams; the effects stream's seed is derived from the same number.
    static void seed(uint64_t s);
    static int range(int min, int maxExclusive) { return game().range(min, maxExclusive); }
    static float range(float min, float max) { return game().range(min, max); }
    static float value() { return game().value(); }
    static Vector3 insideUnitSphere() { return game().insideUnitSphere(); }
    static Vector3 onUnitSphere() { return game().onUnitSphere(); }
    static Vector2 insideUnitCircle() { return game().insideUnitCircle(); }
    static Quaternion rotation() { return game().rotation(); }

    // The game's stream, for code that picks a stream by what the draw decides.
    static RandomStream& game();
    // The stream for looks and sounds only: nothing that moves, hits or scores may draw from it.
    static RandomStream& effects();
};

} // namespace engine
