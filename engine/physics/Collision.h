#pragma once
// What a contact report carries: the other collider and its object, the contact points and the
// relative velocity of the two bodies.
#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;         // points from the other collider toward this one
    float separation = 0.f; // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // the other body, null for scenery
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity; // other body's velocity minus this body's, before the step
    Vector3 impulse;

    GameObject& gameObject() const;
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool compareTag(std::string_view t) const;
};

} // namespace engine
