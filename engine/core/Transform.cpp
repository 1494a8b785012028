/*
 * Keeps the local pose as the stored truth and works the world pose out from it on demand, going
 * up through the parents. The world setters convert their value into the parent's space and end in
 * the local setters, which call touched() to count the move and mark the cached world pose of the
 * whole subtree stale; the next read of it refreshes the cache. Edits to a child list are followed
 * by childrenChanged(), which bumps the hierarchy count of every transform up to the root and
 * tells the world.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

namespace {
// An axis with a scale of about zero gives 0 instead of an infinity or NaN, which would otherwise
// be stored in a local pose and spread to everything below it.
Vector3 divide(Vector3 a, Vector3 s) {
    auto d = [](float v, float by) { return std::fabs(by) < 1e-12f ? 0.f : v / by; };
    return {d(a.x, s.x), d(a.y, s.y), d(a.z, s.z)};
}
} // namespace

const std::shared_ptr<LifeToken>& Transform::lifeToken() const { return owner_->lifeToken(); }

void Transform::touched() {
    ++version_;
    markStale();
}

// Does not touch the children's version_: version() adds the counts of the parents when asked, so
// a move above shows there without visiting the subtree.
void Transform::markStale() {
    if (worldStale_) return; // everything below is stale already
    worldStale_ = true;
    for (auto* c : children_)
        c->markStale();
}

void Transform::refreshWorld() const {
    if (!worldStale_) return;
    if (parent_) {
        // The parent must be fresh first, because its cached fields are read directly in the lines
        // below.
        parent_->refreshWorld();
        worldPosition_ = parent_->transformPoint(localPosition_);
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = scale(parent_->worldScale_, localScale_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldStale_ = false;
}

unsigned long long Transform::version() const { return version_ + (parent_ ? parent_->version() : 0); }

// Goes up rather than down: a path search started at any transform above could have passed through
// this child list.
void Transform::childrenChanged() {
    for (Transform* t = this; t; t = t->parent_)
        ++t->hierarchyVersion_;
    owner_->world().layoutChanged();
}

void Transform::setLocalPosition(Vector3 p) {
    localPosition_ = p;
    touched();
}
void Transform::setLocalRotation(Quaternion q) {
    // Normalized on each set, so that many small turns multiplied together do not drift away from
    // unit length.
    localRotation_ = q.normalized();
    touched();
}
void Transform::setLocalScale(Vector3 s) {
    localScale_ = s;
    touched();
}

Vector3 Transform::position() const {
    refreshWorld();
    return worldPosition_;
}
void Transform::setPosition(Vector3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }
Quaternion Transform::rotation() const {
    refreshWorld();
    return worldRotation_;
}
void Transform::setRotation(Quaternion q) {
    setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}
Vector3 Transform::lossyScale() const {
    refreshWorld();
    return worldScale_;
}
// Neither call changes what the other reads: both convert through the parent's pose only, so their
// order does not matter.
void Transform::setPositionAndRotation(Vector3 p, Quaternion q) {
    setPosition(p);
    setRotation(q);
}

Vector3 Transform::transformPoint(Vector3 p) const {
    refreshWorld();
    return worldPosition_ + worldRotation_ * scale(worldScale_, p);
}
// Undoes transformPoint in reverse order: move, turn, then scale. At position (1,0,0) with no
// rotation and a scale of 2, local (3,0,0) lies at world (7,0,0), and (7 - 1) / 2 gives 3 again.
Vector3 Transform::inverseTransformPoint(Vector3 p) const {
    return divide(rotation().inverse() * (p - position()), lossyScale());
}
Vector3 Transform::transformVector(Vector3 v) const { return rotation() * scale(lossyScale(), v); }
Vector3 Transform::inverseTransformVector(Vector3 v) const {
    return divide(rotation().inverse() * v, lossyScale());
}

// In Self space the step is turned by the rotation but not scaled, so d keeps its length in world
// units.
void Transform::translate(Vector3 d, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * d : d));
}
void Transform::rotate(Vector3 e, Space space) {
    if (space == Space::Self)
        setLocalRotation(localRotation_ * Quaternion::euler(e));
    else
        setRotation(Quaternion::euler(e) * rotation());
}
void Transform::rotate(Vector3 axis, float deg, Space space) {
    if (space == Space::Self)
        setLocalRotation(localRotation_ * Quaternion::angleAxis(deg, axis));
    else
        setRotation(Quaternion::angleAxis(deg, axis) * rotation());
}
void Transform::rotateAround(Vector3 point, Vector3 axis, float deg) {
    Quaternion q = Quaternion::angleAxis(deg, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}
void Transform::lookAt(Vector3 target, Vector3 worldUp) {
    // The turn leaves the world pose stale again, so a stale one is not brought up to date: only
    // where this transform stands is worked out, as refreshWorld would.
    const Vector3 at =
        !worldStale_ ? worldPosition_ : (parent_ ? parent_->transformPoint(localPosition_) : localPosition_);
    Vector3 d = target - at;
    // A target at this very place gives no direction to look in, so the rotation stays as it was.
    if (d.sqrMagnitude() > 1e-12f) setRotation(Quaternion::lookRotation(d, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

// A transform counts as a child of itself, which lets setParent refuse both itself and its
// descendants with one test.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// Takes one name per round: "mount/gun" looks for "mount" here, then "gun" below it. An empty path
// returns this transform, and of children with the same name the first one is taken, with no
// return to try the next.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (auto* c : at->children_)
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->isChildOf(*this)) {
        log("Cannot make " + owner_->name() + " a child of its own descendant " + parent->owner_->name());
        return;
    }
    World& world = owner_->world();
    // The moves counted above it go into its own count, so its version only ever grows: a sum
    // over a new line of parents could otherwise come back to a value a body already saw.
    const unsigned long long above = parent_ ? parent_->version() : 0;
    // The world pose is read while the old parent is still linked; after the relink it could no
    // longer be worked out.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_->childrenChanged();
    } else {
        world.detachFromScene(*owner_);
    }
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        parent->childrenChanged();
        world.setObjectScene(*owner_, parent->owner_->sceneHandle());
    } else {
        world.attachToScene(*owner_, owner_->sceneHandle());
    }
    if (worldPositionStays) {
        localPosition_ = parent ? parent->inverseTransformPoint(wp) : wp;
        localRotation_ = parent ? (parent->rotation().inverse() * wr).normalized() : wr;
        localScale_ = parent ? divide(ws, parent->lossyScale()) : ws;
    }
    // For example, a count of 2 under a parent at 5 reads 7; moved below a parent at 0 it becomes
    // 2 + 5, and touched() makes it 8.
    version_ += above;
    touched();
    bool wasActive = owner_->activeInHierarchy();
    owner_->refreshActiveInHierarchy();
    // The tree is synced last, when links, scene and pose are all in place, since this can run
    // component callbacks that look at them.
    if (wasActive != owner_->activeInHierarchy()) world.syncTree(*owner_);
}

size_t Transform::siblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return size_t(it - parent_->children_.begin());
    }
    if (const Scene* s = owner_->world().sceneByHandle(owner_->sceneHandle())) {
        auto it = std::find(s->roots.begin(), s->roots.end(), owner_);
        return size_t(it - s->roots.begin());
    }
    return 0;
}

// The item is taken out before the index is applied, so the index counts places in the shortened
// list: moving A to 1 in A, B, C gives B, A, C. An index past the end, such as the size_t(-1) of
// setAsLastSibling, is cut to the end.
void Transform::setSiblingIndex(size_t index) {
    auto move = [&](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        list.insert(list.begin() + std::min(index, list.size()), item);
    };
    if (parent_) {
        move(parent_->children_, this);
        parent_->childrenChanged();
    } else if (Scene* s = owner_->world().sceneByHandleMut(owner_->sceneHandle())) {
        move(s->roots, owner_);
        owner_->world().layoutChanged();
    }
}

} // namespace engine
