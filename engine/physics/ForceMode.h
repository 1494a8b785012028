#pragma once
// How a push on a rigid body is taken: as a force over the step (mass matters), an instant impulse
// (mass matters), an instant change of velocity or an acceleration (mass ignored).
#include <cstdint>

namespace engine {

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// Axes a rigid body may not move along or turn about; combine with |.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) & uint32_t(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return RigidbodyConstraints(~uint32_t(a) & uint32_t(RigidbodyConstraints::FreezeAll));
}
constexpr bool any(RigidbodyConstraints a) { return uint32_t(a) != 0; }

// Fast bodies (bullets, missiles) can sweep so they do not tunnel through thin targets.
enum class CollisionDetectionMode { Discrete, Continuous };

// Whether queries see trigger volumes. Most queries in the game look for solid things.
enum class QueryTriggerInteraction { Ignore, Collide };

} // namespace engine
