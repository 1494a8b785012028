#pragma once
// The nearest thing a ray met.
#include "engine/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.f;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

} // namespace engine
