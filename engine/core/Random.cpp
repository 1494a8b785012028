#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& gen() {
    static std::mt19937_64 g(0x4869776179ull);
    return g;
}
} // namespace

void Random::seed(uint64_t s) { gen().seed(s); }

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen());
}

float Random::range(float min, float max) {
    if (max < min) std::swap(min, max);
    // Inclusive of max: draw in [0, 1] by scaling a 24-bit integer.
    uint32_t bits = uint32_t(gen()() >> 40);
    return min + (max - min) * (float(bits) / float((1u << 24) - 1));
}

float Random::value() { return range(0.f, 1.f); }

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 v{range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f)};
        if (v.sqrMagnitude() <= 1.f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        if (v.sqrMagnitude() > 1e-6f) return v.normalized();
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v{range(-1.f, 1.f), range(-1.f, 1.f)};
        if (v.sqrMagnitude() <= 1.f) return v;
    }
}

Quaternion Random::rotation() {
    // Uniform over rotations (Shoemake).
    float u1 = value(), u2 = value() * 2.f * kPi, u3 = value() * 2.f * kPi;
    float a = std::sqrt(1.f - u1), b = std::sqrt(u1);
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3));
}

} // namespace engine
