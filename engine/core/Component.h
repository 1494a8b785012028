#pragma once
// Component: the base of everything attached to a game object. Hooks are empty by default; the
// frame loop visits a component for update, fixedUpdate, lateUpdate and onGUI only when its class
// overrides them.
#include "engine/core/Operations.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;
struct PointerEvent;

enum Hook : uint32_t {
    HookUpdate = 1u << 0,
    HookFixedUpdate = 1u << 1,
    HookLateUpdate = 1u << 2,
    HookOnGUI = 1u << 3,
    // Pointer handlers, so the UI can tell which objects take which pointer events.
    HookPointerDown = 1u << 4,
    HookPointerUp = 1u << 5,
    HookPointerClick = 1u << 6,
    HookBeginDrag = 1u << 7,
    HookDrag = 1u << 8,
    HookEndDrag = 1u << 9,
    // Physics reports, one per phase, so each report goes only to components that take it: most
    // triggers want to hear of a car coming and going, few of it staying.
    HookCollisionEnter = 1u << 10,
    HookCollisionStay = 1u << 11,
    HookCollisionExit = 1u << 12,
    HookTriggerEnter = 1u << 13,
    HookTriggerStay = 1u << 14,
    HookTriggerExit = 1u << 15,
    HookCollision = HookCollisionEnter | HookCollisionStay | HookCollisionExit,
    HookTrigger = HookTriggerEnter | HookTriggerStay | HookTriggerExit,
};

enum class SendMessageOptions { DontRequireReceiver, RequireReceiver };

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool compareTag(std::string_view t) const;

    // Components that are not behaviours are always enabled unless their class exposes the flag.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    const TypeInfo& typeInfo() const { return *typeInfo_; }
    // Calls a registered operation by name. Returns false with a reason when there is none or the
    // arguments do not fit.
    bool call(std::string_view op, const std::vector<Value>& args = {}, std::optional<Dyn>* result = nullptr,
              std::string* error = nullptr);

    // Hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onGUI() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onParticleCollision(GameObject&) {}
    virtual void onParticleTrigger() {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}

    // Timed sequences tied to this component: they end when its object is destroyed or deactivated.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Delayed and repeating calls of an operation by name, on game time.
    void invoke(std::string_view op, float delay);
    void invokeRepeating(std::string_view op, float delay, float interval);
    void cancelInvoke();
    void cancelInvoke(std::string_view op);
    bool isInvoking(std::string_view op) const;

    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    void sendMessage(std::string_view op, const Value& arg = {},
                     SendMessageOptions options = SendMessageOptions::DontRequireReceiver) const;

    // Bookkeeping of the frame loop.
    uint32_t hooks() const { return hooks_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* typeInfo_ = nullptr;
    uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false; // onEnable called and no onDisable since
    bool started_ = false;
    bool startQueued_ = false;
    bool dying_ = false;
    // Whether it ever started a routine or asked for a delayed call: most components never do,
    // and they have nothing to stop or cancel when they go.
    bool startedRoutines_ = false;
    bool madeInvokes_ = false;
};

// A component with a public enabled switch.
class Behaviour : public Component {};

// Which per-frame hooks a class overrides: a hook inherited unchanged from Component has the
// member pointer type of Component.
template <class T> constexpr uint32_t hookMaskOf() {
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) m |= HookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) m |= HookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) m |= HookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onGUI), void (Component::*)()>) m |= HookOnGUI;
    using PointerHook = void (Component::*)(const PointerEvent&);
    if constexpr (!std::is_same_v<decltype(&T::onPointerDown), PointerHook>) m |= HookPointerDown;
    if constexpr (!std::is_same_v<decltype(&T::onPointerUp), PointerHook>) m |= HookPointerUp;
    if constexpr (!std::is_same_v<decltype(&T::onPointerClick), PointerHook>) m |= HookPointerClick;
    if constexpr (!std::is_same_v<decltype(&T::onBeginDrag), PointerHook>) m |= HookBeginDrag;
    if constexpr (!std::is_same_v<decltype(&T::onDrag), PointerHook>) m |= HookDrag;
    if constexpr (!std::is_same_v<decltype(&T::onEndDrag), PointerHook>) m |= HookEndDrag;
    using CollisionHook = void (Component::*)(const Collision&);
    if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter), CollisionHook>) m |= HookCollisionEnter;
    if constexpr (!std::is_same_v<decltype(&T::onCollisionStay), CollisionHook>) m |= HookCollisionStay;
    if constexpr (!std::is_same_v<decltype(&T::onCollisionExit), CollisionHook>) m |= HookCollisionExit;
    using TriggerHook = void (Component::*)(Collider&);
    if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), TriggerHook>) m |= HookTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerStay), TriggerHook>) m |= HookTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerExit), TriggerHook>) m |= HookTriggerExit;
    return m;
}

} // namespace engine
