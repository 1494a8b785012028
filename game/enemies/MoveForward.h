#pragma once
// A short-lived effect that flies backwards off its parent for half a second.
#include "engine/core/Engine.h"

class MoveForward : public engine::Behaviour {
public:
    HG_COMPONENT(MoveForward)
    static constexpr float kSpeed = 50.f;       // units a second, backwards
    static constexpr float kLifeSeconds = 0.5f; // game time

    void start() override {
        transform().setParent(nullptr, true);
        startRoutine(Three_sec_wait());
    }
    void update() override {
        transform().translate({0.f, 0.f, -kSpeed * engine::Time::deltaTime()}, engine::Space::Self);
    }

private:
    engine::Routine Three_sec_wait() {
        co_await engine::seconds(kLifeSeconds);
        engine::destroy(gameObject());
    }
};
