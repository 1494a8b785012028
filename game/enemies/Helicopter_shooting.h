#pragma once
// The screen button that leaves the helicopter shooting view for the driving one.
#include "engine/core/Engine.h"

class Helicopter_shooting : public engine::Behaviour {
public:
    HG_COMPONENT(Helicopter_shooting)
    HG_FIELD(engine::Ref<engine::GameObject>, gameplayCanvas);
    HG_FIELD(engine::Ref<engine::GameObject>, HeliShooting);

    static void describe(engine::Operations<Helicopter_shooting>& ops) {
        ops.operation("CarMode", &Helicopter_shooting::CarMode);
    }
    void CarMode() {
        if (auto* c = gameplayCanvas.get()) c->setActive(true);
        if (auto* h = HeliShooting.get()) h->setActive(false);
    }
};
