/*
 * Runs a shared controller's state machine for one object and plays the current state's clip on
 * it. Animators register with the animation system on waking, and the system steps the live ones
 * once a frame. A step picks the state, moves the time forward, poses the hierarchy and fires the
 * events crossed, in that order. Parameter values, current state and time belong to each animator,
 * while the controller is only read.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Animator::describe(Operations<Animator>& ops) {
    ops.computed("enabled", [](const Animator& a) { return a.enabled(); });
    ops.computed("parameters", [](const Animator& a) { return a.parameterValues(); });
    ops.computed("state", [](const Animator& a) { return a.currentStateName(); });
    ops.field("speed", &Animator::speed);
    ops.operation("Play", &Animator::Play)
        .operation("SetTrigger", &Animator::SetTrigger)
        .operation("SetBool", &Animator::SetBool)
        .operation("SetFloat", &Animator::SetFloat);
}

void Animator::awake() { gameObject().world().system<AnimationSystem>().add(*this); }

// Parameter values are copied so animators sharing a controller do not affect each other. State -1
// makes the next step enter the default state, and also stops fireEvents if an event made this
// call.
void Animator::setController(AnimatorControllerPtr c) {
    controller_ = std::move(c);
    params_.clear();
    state_ = -1;
    time_ = 0.f;
    if (!controller_) return;
    for (const auto& p : controller_->parameters)
        params_.push_back({p.name, p.type, p.defaultValue});
}

Animator::Param* Animator::find(std::string_view name, ParameterType type) {
    return const_cast<Param*>(static_cast<const Animator*>(this)->find(name, type));
}

const Animator::Param* Animator::find(std::string_view name, ParameterType type) const {
    for (const auto& p : params_)
        if (p.name == name) {
            // Ints and floats stand in for each other, bools and triggers do not.
            bool numeric = (type == ParameterType::Float || type == ParameterType::Int) &&
                           (p.type == ParameterType::Float || p.type == ParameterType::Int);
            if (p.type == type || numeric) return &p;
            // The first parameter with the name settles it: a type mismatch leaves the loop and is
            // logged like a missing one.
            break;
        }
    if (warned_.insert(std::string(name)).second)
        log("Animator on " + gameObject().name() + " has no parameter " + std::string(name) +
            " of that type");
    return nullptr;
}

void Animator::setBool(std::string_view name, bool v) {
    if (auto* p = find(name, ParameterType::Bool)) p->value = v ? 1.f : 0.f;
}
bool Animator::getBool(std::string_view name) const {
    auto* p = find(name, ParameterType::Bool);
    return p && p->value != 0.f;
}
void Animator::setFloat(std::string_view name, float v) {
    // Int parameters keep whole numbers: 2.7 is stored as 2 and -2.7 as -2.
    if (auto* p = find(name, ParameterType::Float))
        p->value = p->type == ParameterType::Int ? std::trunc(v) : v;
}
float Animator::getFloat(std::string_view name) const {
    auto* p = find(name, ParameterType::Float);
    return p ? p->value : 0.f;
}
void Animator::setInteger(std::string_view name, int v) {
    if (auto* p = find(name, ParameterType::Int)) p->value = float(v);
}
int Animator::getInteger(std::string_view name) const {
    auto* p = find(name, ParameterType::Int);
    return p ? int(p->value) : 0;
}
void Animator::setTrigger(std::string_view name) {
    if (auto* p = find(name, ParameterType::Trigger)) p->value = 1.f;
}
void Animator::resetTrigger(std::string_view name) {
    if (auto* p = find(name, ParameterType::Trigger)) p->value = 0.f;
}
bool Animator::hasParameter(std::string_view name) const {
    for (const auto& p : params_)
        if (p.name == name) return true;
    return false;
}

std::string Animator::currentStateName() const {
    if (!controller_ || state_ < 0 || state_ >= int(controller_->states.size())) return {};
    return controller_->states[size_t(state_)].name;
}

float Animator::normalizedTime() const {
    if (!controller_ || state_ < 0) return 0.f;
    const auto& clip = controller_->states[size_t(state_)].clip;
    // A state without a clip counts as one second long.
    if (!clip) return time_;
    // The time is not wrapped, so a looping 2 s clip at 5 s gives 2.5. A zero length counts as
    // played through, which lets an exit time of 1 pass.
    return clip->length > 0 ? time_ / clip->length : 1.f;
}

void Animator::play(std::string_view stateName, float normalized) {
    int i = controller_ ? controller_->stateIndex(stateName) : -1;
    if (i < 0) {
        log("Animator on " + gameObject().name() + " has no state " + std::string(stateName));
        return;
    }
    // The state changes at once, but the pose waits for the next step, which tests the new state's
    // transitions first.
    enter(i, normalized);
}

void Animator::enter(int state, float normalized) {
    state_ = state;
    const auto& clip = controller_->states[size_t(state)].clip;
    time_ = clip ? normalized * clip->length : 0.f;
    // The flag tells step to include events at the exact start time, and tells fireEvents that an
    // event changed the state.
    freshState_ = true;
}

AnimatorParameterValues Animator::parameterValues() const {
    AnimatorParameterValues out;
    for (const auto& p : params_) {
        switch (p.type) {
        case ParameterType::Bool:
        case ParameterType::Trigger:
            out.values.emplace_back(p.name, Dyn(p.value != 0.f));
            break;
        case ParameterType::Int:
            out.values.emplace_back(p.name, Dyn(int64_t(p.value)));
            break;
        case ParameterType::Float:
            out.values.emplace_back(p.name, Dyn(p.value));
            break;
        }
    }
    return out;
}

// Every condition must hold, so an empty list passes. A parameter the animator lacks makes the
// check fail without a log line.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const Param* p = nullptr;
        for (const auto& q : params_)
            if (q.name == c.parameter) p = &q;
        if (!p) return false;
        switch (c.mode) {
        case ConditionMode::If:
            if (p->value == 0.f) return false;
            break;
        case ConditionMode::IfNot:
            if (p->value != 0.f) return false;
            break;
        case ConditionMode::Greater:
            // Negating the comparison makes a NaN value fail the condition.
            if (!(p->value > c.threshold)) return false;
            break;
        case ConditionMode::Less:
            if (!(p->value < c.threshold)) return false;
            break;
        case ConditionMode::Equals:
            if (p->value != c.threshold) return false;
            break;
        case ConditionMode::NotEqual:
            if (p->value == c.threshold) return false;
            break;
        }
    }
    return true;
}

bool Animator::tryTransitions() {
    auto take = [&](const AnimatorTransition& t) {
        if (t.to < 0 || t.to >= int(controller_->states.size())) return false;
        if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
        if (!conditionsHold(t)) return false;
        // The triggers the transition used are spent.
        for (const auto& c : t.conditions)
            for (auto& p : params_)
                if (p.name == c.parameter && p.type == ParameterType::Trigger) p.value = 0.f;
        enter(t.to, 0.f);
        return true;
    };
    // Any-state transitions go before the state's own, and the first that can be taken wins, so
    // list order is priority. Re-entering the current state needs canTransitionToSelf; otherwise a
    // condition that stays true would restart it on every step.
    for (const auto& t : controller_->anyStateTransitions)
        if ((t.to != state_ || t.canTransitionToSelf) && take(t)) return true;
    for (const auto& t : controller_->states[size_t(state_)].transitions)
        if (take(t)) return true;
    return false;
}

void Animator::fireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    if (clip.events.empty() || to < from) return;
    // Empties if an event destroys the animator, so the loop below can test it before touching a
    // member.
    Ref<Animator> self(this);
    const float len = clip.length;
    // Each loop of a looping clip fires its events again.
    int firstCycle = 0, lastCycle = 0;
    if (clip.loop && len > 0) {
        firstCycle = int(std::floor(from / len));
        lastCycle = int(std::floor(to / len));
    }
    for (int cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        for (const auto& e : clip.events) {
            float at = e.time + float(cycle) * (clip.loop ? len : 0.f);
            // The start is normally left out because the previous step already included it as its
            // end; a fresh state has no such step.
            bool inside = (includeFrom ? at >= from : at > from) && at <= to;
            if (!inside) continue;
            gameObject().sendMessage(e.function, e.argument, SendMessageOptions::RequireReceiver);
            // An event may destroy the object, switch the animator off or change its state; the
            // rest of a clip that was left does not fire.
            if (!self || !isActiveAndEnabled() || gameObject().destroyed()) return;
            if (freshState_ || state_ < 0) return;
        }
    }
}

void Animator::step(float dt) {
    if (!controller_ || controller_->states.empty()) return;
    if (state_ < 0)
        enter(std::clamp(controller_->defaultState, 0, int(controller_->states.size()) - 1), 0.f);
    else if (!controller_->anyStateTransitions.empty() ||
             !controller_->states[size_t(state_)].transitions.empty())
        tryTransitions(); // most states (a weave, a rotor's spin) have no way out to look at
    const AnimatorState& st = controller_->states[size_t(state_)];
    float from = time_;
    bool includeFrom = freshState_;
    // Cleared before the clip and its events run, so a flag found set afterwards means a state was
    // entered during this step.
    freshState_ = false;
    float to = from + dt * speed * st.speed;
    if (st.clip && !st.clip->loop) to = std::min(to, st.clip->length);
    // Stored before posing and events, so scripts see the new time and a play() made by an event
    // is not overwritten. It advances without a clip too, which keeps exit times working.
    time_ = to;
    if (!st.clip) return;
    const AnimationClipPtr clip = st.clip; // the state may change inside an event
    // `loops_` may still hold the count of another clip or state; loopTime corrects it.
    float poseTime = clip->loop && clip->length > 0 ? AnimationClip::loopTime(to, clip->length, loops_) : to;
    // Held at one time (an ended clip, a stopped animator) with nothing moved since, the pose
    // is already there.
    const bool held = !clip->loop && to == from && !includeFrom;
    if (!held || !clip->stillPosed(transform(), poseTime, targets_)) {
        clip->sample(transform(), poseTime, targets_);
        if (!clip->loop) clip->notePosed(poseTime, targets_);
    }
    if (!clip->events.empty() && (to > from || includeFrom)) fireEvents(*clip, from, to, includeFrom);
}

void AnimationSystem::afterUpdate() {
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
    const float dt = Time::deltaTime();
    const size_t n = animators_.size(); // animators made by an event start next frame
    // The loop uses an index because a step may add animators and make the vector reallocate,
    // which would break iterators.
    for (size_t i = 0; i < n && i < animators_.size(); ++i) {
        // Looked up on each turn, since an earlier animator's events may have destroyed this one.
        Animator* a = animators_[i].get();
        if (a && a->isActiveAndEnabled() && !a->gameObject().destroyed()) a->step(dt);
    }
}

} // namespace engine
