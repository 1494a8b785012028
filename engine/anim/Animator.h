#pragma once
// Animator: runs an animator controller on its object. Bool, int, float and trigger parameters
// select the state; the state's clip poses the object and its children and fires animation
// events (operations sent to this object). Disabling the animator freezes the pose where it is;
// enabling it again resumes from there. Plays on game time.
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The parameters as the state dump shows them: name -> value (bools and triggers as bools).
struct AnimatorParameterValues {
    std::vector<std::pair<std::string, Dyn>> values;
};
inline Dyn toDyn(const AnimatorParameterValues& p) {
    return Dyn(Dyn::Object(p.values.begin(), p.values.end()));
}

class Animator : public Behaviour {
public:
    float speed = 1.f;

    static void describe(Operations<Animator>& ops);

    void setController(AnimatorControllerPtr c);
    const AnimatorControllerPtr& controller() const { return controller_; }

    // Parameters. Setting or reading one the controller lacks writes one log line (once per name).
    void setBool(std::string_view name, bool v);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float v);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int v);
    int getInteger(std::string_view name) const;
    // A trigger stays set until a transition uses it up (or it is reset).
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool hasParameter(std::string_view name) const;

    // State.
    int currentState() const { return state_; }
    std::string currentStateName() const;
    bool isInState(std::string_view name) const { return currentStateName() == name; }
    float stateTime() const { return time_; } // seconds into the current state
    float normalizedTime() const;             // clip lengths played in the current state
    // Jumps to a state by name (unknown names are logged and ignored).
    void play(std::string_view stateName, float normalizedTime = 0.f);
    void Play(std::string stateName) { play(stateName); }
    void SetTrigger(std::string name) { setTrigger(name); }
    void SetBool(std::string name, bool v) { setBool(name, v); }
    void SetFloat(std::string name, float v) { setFloat(name, v); }

    // Advances by dt seconds (the animation system calls it once a frame for live animators).
    void step(float dt);

    void awake() override;

    AnimatorParameterValues parameterValues() const;

private:
    struct Param {
        std::string name;
        ParameterType type;
        float value;
    };
    Param* find(std::string_view name, ParameterType type);
    const Param* find(std::string_view name, ParameterType type) const;
    void enter(int state, float normalizedTime);
    bool conditionsHold(const AnimatorTransition& t) const;
    bool tryTransitions();
    void fireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);

    AnimatorControllerPtr controller_;
    std::vector<Param> params_;
    int state_ = -1;
    float time_ = 0.f;
    bool freshState_ = false; // events at time 0 of a state fire once, on its first step
    ClipTargets targets_;     // what the playing clip animates
    int64_t loops_ = 0;       // whole loops of the playing clip, the start of the next search
    mutable std::set<std::string, std::less<>> warned_;
};

// Steps every live animator after the frame's update, before routines and late update.
class AnimationSystem : public System {
public:
    void add(Animator& a) { animators_.emplace_back(&a); }
    void afterUpdate() override;

private:
    std::vector<Ref<Animator>> animators_;
};

} // namespace engine
