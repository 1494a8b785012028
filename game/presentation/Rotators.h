#pragma once
// Turntables and spinners for decorations and menu pieces.
#include "engine/core/Engine.h"

// Turns a screen element about the screen's z at 30 degrees a second.
class UIROTATOR : public engine::Behaviour {
public:
    HG_COMPONENT(UIROTATOR)
    static constexpr float kDegreesPerSecond = 30.f;
    HG_FIELD(engine::Ref<engine::Transform>, trans);
    HG_FIELD(float, Rotate, 0.f);
    static void describe(engine::Operations<UIROTATOR>&) {}
    void start() override;
    void update() override;
};

// A fan: 10 degrees about y every frame, so it spins faster at higher frame rates.
class rotate_fan : public engine::Behaviour {
public:
    HG_COMPONENT(rotate_fan)
    static constexpr float kDegreesPerFrame = 10.f;
    static void describe(engine::Operations<rotate_fan>&) {}
    void update() override;
};

// Turns about its own up axis at `speed` degrees a second.
class rotate_itself : public engine::Behaviour {
public:
    HG_COMPONENT(rotate_itself)
    HG_FIELD(float, speed, 360.f);
    static void describe(engine::Operations<rotate_itself>&) {}
    void update() override;
};

// Slides along world x by `speed` x 0.02 about once a frame while enabled.
class RotateAndMove : public engine::Behaviour {
public:
    HG_COMPONENT(RotateAndMove)
    static constexpr float kStepShare = 0.02f;
    static constexpr float kWait = 0.0001f;
    HG_FIELD(float, speed, 0.f);
    static void describe(engine::Operations<RotateAndMove>&) {}
    void onEnable() override;
    // A disabled mover stops; enabling it again must not start a second stepper beside the first.
    void onDisable() override;

private:
    engine::Routine step();
};
