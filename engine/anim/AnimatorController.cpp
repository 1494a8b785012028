/*
 * Builds the state machine and looks things up in it by name. States are referred to by index in
 * the order they were added, so a state must exist before transitions can leave it.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorController& AnimatorController::parameter(std::string n, ParameterType type, float defaultValue) {
    parameters.push_back({std::move(n), type, defaultValue});
    return *this;
}

int AnimatorController::addState(std::string n, AnimationClipPtr clip, float speed) {
    states.push_back({std::move(n), std::move(clip), speed, {}});
    return int(states.size()) - 1;
}

AnimatorController&
AnimatorController::transition(int from, int to, std::vector<AnimatorCondition> conditions, float exitTime) {
    // Only the source must exist already; `to` may be the index of a state added later, and
    // Animator::tryTransitions checks its range.
    if (from < 0 || from >= int(states.size())) return *this;
    AnimatorTransition t;
    t.to = to;
    t.conditions = std::move(conditions);
    t.hasExitTime = exitTime >= 0.f;
    t.exitTime = t.hasExitTime ? exitTime : 1.f;
    // A transition with nothing to wait for leaves when the clip has played once.
    if (t.conditions.empty() && !t.hasExitTime) t.hasExitTime = true;
    states[size_t(from)].transitions.push_back(std::move(t));
    return *this;
}

AnimatorController& AnimatorController::anyStateTransition(int to,
                                                           std::vector<AnimatorCondition> conditions) {
    AnimatorTransition t;
    t.to = to;
    t.conditions = std::move(conditions);
    // No exit time is set, so an empty condition list lets this pass at once from any other state.
    anyStateTransitions.push_back(std::move(t));
    return *this;
}

int AnimatorController::stateIndex(std::string_view stateName) const {
    // The first match wins if names repeat.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return int(i);
    return -1;
}

// The pointer is into `parameters`, so adding another parameter can invalidate it.
const AnimatorParameter* AnimatorController::findParameter(std::string_view n) const {
    for (const auto& p : parameters)
        if (p.name == n) return &p;
    return nullptr;
}

} // namespace engine
