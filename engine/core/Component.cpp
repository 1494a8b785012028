/*
 * Forwards most calls to the owning game object or its world, which hold the routines and delayed
 * calls. gameObject_ is null until the component is attached, so these calls cannot be used from a
 * constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::compareTag(std::string_view t) const { return gameObject_->compareTag(t); }

void Component::setEnabled(bool on) {
    // Setting the same value again stops here, so the world is told only of real changes, after
    // the flag already holds the new value.
    if (enabled_ == on) return;
    enabled_ = on;
    gameObject_->world().syncComponent(*this);
}

// The component's own flag is not enough: a dying component or an inactive object counts as off.
bool Component::isActiveAndEnabled() const { return enabled_ && !dying_ && gameObject_->activeInHierarchy(); }

bool Component::call(std::string_view op, const std::vector<Value>& args, std::optional<Dyn>* result,
                     std::string* error) {
    const OperationInfo* info = typeInfo_->findOperation(op);
    std::string err;
    std::optional<Dyn> res;
    bool ok = false;
    if (!info)
        err = typeInfo_->name + " has no operation " + std::string(op);
    else
        ok = info->call(*this, args, res, err);
    // Both outputs are overwritten on every call, so a failed lookup leaves the result empty and
    // no stale value from an earlier call survives.
    if (result) *result = std::move(res);
    if (error) *error = err;
    return ok;
}

RoutineId Component::startRoutine(Routine routine) {
    return gameObject_->world().startRoutine(*this, std::move(routine));
}
void Component::stopRoutine(RoutineId id) { gameObject_->world().stopRoutine(*this, id); }
void Component::stopAllRoutines() { gameObject_->world().stopRoutines(*this); }

void Component::invoke(std::string_view op, float delay) {
    // The negative interval asks for a single call, where invokeRepeating() passes a real one.
    gameObject_->world().invoke(*this, op, delay, -1.f);
}
void Component::invokeRepeating(std::string_view op, float delay, float interval) {
    gameObject_->world().invoke(*this, op, delay, interval);
}
void Component::cancelInvoke() { gameObject_->world().cancelInvoke(*this, {}); }
void Component::cancelInvoke(std::string_view op) { gameObject_->world().cancelInvoke(*this, op); }
bool Component::isInvoking(std::string_view op) const { return gameObject_->world().isInvoking(*this, op); }

void Component::sendMessage(std::string_view op, const Value& arg, SendMessageOptions options) const {
    gameObject_->sendMessage(op, arg, options);
}

} // namespace engine
