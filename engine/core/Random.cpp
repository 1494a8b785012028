/*
 * Supplies seeded draws from two static streams, each created on first use with a fixed default
 * seed. The shape functions build on the float range() and retry until a point fits, so one call
 * may consume several draws.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
constexpr uint64_t kGameSeed = 0x4869776179ull;
// Keeps the effects stream apart from the game's for any seed.
constexpr uint64_t kEffectsSalt = 0x9E3779B97F4A7C15ull;
} // namespace

RandomStream& Random::game() {
    static RandomStream s(kGameSeed);
    return s;
}

RandomStream& Random::effects() {
    static RandomStream s(kGameSeed ^ kEffectsSalt);
    return s;
}

void Random::seed(uint64_t s) {
    game().seed(s);
    // Uses the same salt as effects(), so seeding with kGameSeed restores the default state of
    // both streams.
    effects().seed(s ^ kEffectsSalt);
}

int RandomStream::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes both ends, hence the -1: range(0, 6) yields 0 to 5.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
}

float RandomStream::range(float min, float max) {
    if (max < min) std::swap(min, max);
    // Inclusive of max: draw in [0, 1] by scaling a 24-bit integer.
    uint32_t bits = uint32_t(gen_() >> 40);
    // A float holds every 24-bit integer exactly, so the largest draw, 16777215, divides to
    // exactly 1.
    return min + (max - min) * (float(bits) / float((1u << 24) - 1));
}

float RandomStream::value() { return range(0.f, 1.f); }

Vector3 RandomStream::insideUnitSphere() {
    for (;;) {
        Vector3 v{range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f)};
        if (v.sqrMagnitude() <= 1.f) return v;
    }
}

Vector3 RandomStream::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        // Normalizing a vector this short would divide by almost zero.
        if (v.sqrMagnitude() > 1e-6f) return v.normalized();
    }
}

Vector2 RandomStream::insideUnitCircle() {
    for (;;) {
        Vector2 v{range(-1.f, 1.f), range(-1.f, 1.f)};
        if (v.sqrMagnitude() <= 1.f) return v;
    }
}

Quaternion RandomStream::rotation() {
    // Uniform over rotations (Shoemake).
    float u1 = value(), u2 = value() * 2.f * kPi, u3 = value() * 2.f * kPi;
    float a = std::sqrt(1.f - u1), b = std::sqrt(u1);
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3));
}

} // namespace engine
