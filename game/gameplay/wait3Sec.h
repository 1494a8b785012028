#pragma once
// Control hints of the run start: 4 seconds in, level 2 shows how to steer (tilt or buttons) and
// every level shows the shoot panel.
#include "engine/core/Engine.h"

class wait3Sec : public engine::Behaviour {
public:
    static constexpr float kDelay = 4.f; // game seconds
    static constexpr int kHintLevel = 2;

    engine::Ref<engine::GameObject> FingerTilt;
    engine::Ref<engine::GameObject> FingerBtn;
    engine::Ref<engine::GameObject> shootpanel;

    static void describe(engine::Operations<wait3Sec>& ops);

    void start() override;
    void OffBtn();

private:
    engine::Routine showHints();
};
