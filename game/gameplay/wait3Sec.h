#pragma once
// Control hints of the run start: 4 seconds in, level 2 shows how to steer (tilt or buttons) and
// every level shows the shoot panel. The steering hint goes as soon as the player steers, or a few
// seconds after their car is on the road whatever they do.
#include "engine/core/Engine.h"

class wait3Sec : public engine::Behaviour {
public:
    HG_COMPONENT(wait3Sec)
    static constexpr float kDelay = 4.f; // game seconds
    static constexpr int kHintLevel = 2;
    static constexpr float kSteeringHintSeconds = 5.f; // game seconds with the car on the road
    static constexpr float kSteered = 0.3f;            // share of full lock that counts as steering

    HG_FIELD(engine::Ref<engine::GameObject>, FingerTilt);
    HG_FIELD(engine::Ref<engine::GameObject>, FingerBtn);
    HG_FIELD(engine::Ref<engine::GameObject>, shootpanel);

    static void describe(engine::Operations<wait3Sec>& ops);

    void start() override;
    void OffBtn();

private:
    engine::Routine showHints();
};
