#pragma once
// The intro camera switch: after the intro view (none on level 2) it switches the gameplay camera
// on, shows what goes with it and removes itself.
#include "engine/core/Engine.h"

class CamAni : public engine::Behaviour {
public:
    HG_COMPONENT(CamAni)
    static constexpr float kIntroSeconds = 4.4f;
    static constexpr int kNoIntroLevel = 2;

    HG_FIELD(engine::Ref<engine::GameObject>, camenable);
    HG_FIELD(engine::Ref<engine::GameObject>, enablekro);

    static void describe(engine::Operations<CamAni>&) {}

    void start() override;

private:
    engine::Routine switchCamera();
};
