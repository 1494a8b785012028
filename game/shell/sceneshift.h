#pragma once
// The intro cut scene that plays once before level 1: its objects come on, the waiting camera
// goes off, and 24 seconds of real time later the gameplay scene loads. After its first second a
// skip control lets the player go straight to that load.
#include "engine/core/Engine.h"

#include <vector>

class sceneshift : public engine::Behaviour {
public:
    HG_COMPONENT(sceneshift)
    static inline engine::Ref<sceneshift> Instance;
    static constexpr float kCutSceneSeconds = 24.f;
    static constexpr float kSkipAfterSeconds = 1.f;

    HG_FIELD(std::vector<engine::Ref<engine::GameObject>>, objects);
    HG_FIELD(engine::Ref<engine::GameObject>, camera1);
    HG_FIELD(engine::Ref<engine::GameObject>, skipButton); // hidden until the cut scene has run a second

    static void describe(engine::Operations<sceneshift>& ops);

    void start() override;
    void next_scene();
    // Ends the cut scene at once with the load its end makes; nothing before the skip control shows.
    void Skip();

private:
    engine::Routine waitAndPlay();
    engine::Routine offerSkip();
    void playLevel();
    engine::RoutineId wait_, offer_;
    bool skippable_ = false, leaving_ = false;
};
