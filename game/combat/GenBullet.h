#pragma once
// A bullet source that leaves its parent and then makes a bullet every second of real time.
#include "engine/core/Engine.h"

class GenBullet : public engine::Behaviour {
public:
    HG_COMPONENT(GenBullet)
    HG_FIELD(engine::Template, Bullet);

    static constexpr float kInterval = 1.f;

    void start() override {
        transform().setParent(nullptr);
        startRoutine(generate());
    }

private:
    engine::Routine generate() {
        for (;;) {
            co_await engine::realtime(kInterval);
            if (Bullet) engine::instantiate(Bullet, &transform());
        }
    }
};
