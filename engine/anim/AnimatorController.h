#pragma once
// The state machine an animator runs: parameters, states each with a clip, and transitions on
// parameter conditions (with an exit time where wanted). Shared by every animator that uses it.
#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultValue = 0.f; // bools and triggers: non-zero is set
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.f;
};

struct AnimatorTransition {
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits until the state has played that fraction of its clip.
    bool hasExitTime = false;
    float exitTime = 1.f;
    bool canTransitionToSelf = false; // for transitions from any state
};

struct AnimatorState {
    std::string name;
    AnimationClipPtr clip; // may be empty: the state holds the pose
    float speed = 1.f;
    std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    int defaultState = 0;

    // Building.
    AnimatorController& parameter(std::string n, ParameterType type, float defaultValue = 0.f);
    int addState(std::string n, AnimationClipPtr clip = nullptr, float speed = 1.f);
    // A transition on conditions; exitTime < 0 means none.
    AnimatorController& transition(int from, int to, std::vector<AnimatorCondition> conditions,
                                   float exitTime = -1.f);
    AnimatorController& anyStateTransition(int to, std::vector<AnimatorCondition> conditions);

    int stateIndex(std::string_view stateName) const;
    const AnimatorParameter* findParameter(std::string_view n) const;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

} // namespace engine
