#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy.
#include "engine/math/Math.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
struct LifeToken;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    const std::shared_ptr<LifeToken>& lifeToken() const;

    // Local pose, relative to the parent.
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);

    // World pose.
    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::euler(e)); }
    Vector3 lossyScale() const;
    void setPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void setForward(Vector3 f) { setRotation(Quaternion::lookRotation(f)); }

    void translate(Vector3 d, Space space = Space::Self);
    void rotate(Vector3 eulerDeg, Space space = Space::Self);
    void rotate(Vector3 axis, float deg, Space space = Space::Self);
    void rotateAround(Vector3 point, Vector3 axis, float deg);
    void lookAt(Vector3 target, Vector3 worldUp = Vector3::up());
    void lookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        lookAt(target.position(), worldUp);
    }

    Vector3 transformPoint(Vector3 p) const;
    Vector3 inverseTransformPoint(Vector3 p) const;
    Vector3 transformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 inverseTransformDirection(Vector3 d) const { return rotation().inverse() * d; }
    Vector3 transformVector(Vector3 v) const;
    Vector3 inverseTransformVector(Vector3 v) const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose; otherwise the local pose is kept.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    size_t childCount() const { return children_.size(); }
    Transform* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names joined by "/".
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& other) const;
    size_t siblingIndex() const;
    void setSiblingIndex(size_t index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(size_t(-1)); }

    // Bumped whenever this transform or one above it moves, so bodies can tell they were moved.
    // It is the sum of the moves of this transform and of each one above it, so the difference
    // between a part's and its body's tells whether the part moved on the body.
    unsigned long long version() const;
    // Bumped whenever this transform's own local pose is set, however it is set; not when one
    // above it moves.
    unsigned long long localPoseVersion() const { return version_; }
    // Bumped whenever a child anywhere below this transform is added, removed, reordered or
    // renamed, so what was found by path below it can be kept until then.
    unsigned long long hierarchyVersion() const { return hierarchyVersion_; }

private:
    friend class GameObject;
    friend class World;
    void touched();
    // A child list or a child's name below this transform changed.
    void childrenChanged();
    // Marks the world pose of this transform and of everything below it as out of date.
    void markStale();
    void refreshWorld() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    unsigned long long version_ = 0;
    // The world pose, worked out when it is first asked for after this transform or one above it
    // changed: a deep part (a gun on a mount on a car) is asked for it many times a frame. While
    // a transform is stale, so is everything below it.
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_ = Vector3::one();
    mutable bool worldStale_ = true;
    unsigned long long hierarchyVersion_ = 0;
};

} // namespace engine
