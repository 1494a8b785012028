#pragma once
// The intro cut scene that plays once before level 1: its objects come on, the waiting camera
// goes off, and 24 seconds of real time later the gameplay scene loads.
#include "engine/core/Engine.h"

#include <vector>

class sceneshift : public engine::Behaviour {
public:
    HG_COMPONENT(sceneshift)
    static inline engine::Ref<sceneshift> Instance;
    static constexpr float kCutSceneSeconds = 24.f;

    HG_FIELD(std::vector<engine::Ref<engine::GameObject>>, objects);
    HG_FIELD(engine::Ref<engine::GameObject>, camera1);

    static void describe(engine::Operations<sceneshift>& ops);

    void start() override;
    void next_scene();

private:
    engine::Routine waitAndPlay();
};
