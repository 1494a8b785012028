#pragma once
// A short shake of the main camera when a blast goes off near it, where the game's properties
// allow camera shake.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/shell/VX_GameProperties.h"

class ExplosionShake : public engine::Behaviour {
public:
    HG_COMPONENT(ExplosionShake)
    HG_FIELD(float, duration, 0.35f);
    HG_FIELD(float, amount, 0.25f); // metres at the blast, less further away
    HG_FIELD(float, reach, 40.f);

    void start() override {
        if (!VX_GameProperties::instance()._shakeCamera) setEnabled(false);
    }
    void lateUpdate() override {
        auto* cam = engine::Camera::main();
        elapsed_ += engine::Time::deltaTime();
        if (!cam || elapsed_ > duration) return;
        const float d = engine::distance(cam->transform().position(), transform().position());
        if (d > reach) return;
        const float strength = amount * (1.f - d / reach) * (1.f - elapsed_ / duration);
        cam->transform().setPosition(cam->transform().position() +
                                     engine::Random::insideUnitSphere() * strength);
    }

private:
    float elapsed_ = 0.f;
};
