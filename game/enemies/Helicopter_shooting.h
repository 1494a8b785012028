#pragma once
// The screen buttons that switch between the driving view and the helicopter shooting view.
#include "engine/core/Engine.h"

class Helicopter_shooting : public engine::Behaviour {
public:
    HG_COMPONENT(Helicopter_shooting)
    HG_FIELD(engine::Ref<engine::GameObject>, gameplayCanvas);
    HG_FIELD(engine::Ref<engine::GameObject>, HeliShooting);

    static void describe(engine::Operations<Helicopter_shooting>& ops) {
        ops.operation("CarMode", &Helicopter_shooting::CarMode);
        ops.operation("HeliMode", &Helicopter_shooting::HeliMode);
    }
    void CarMode() {
        if (auto* c = gameplayCanvas.get()) c->setActive(true);
        if (auto* h = HeliShooting.get()) h->setActive(false);
    }
    void HeliMode() {
        if (auto* h = HeliShooting.get()) h->setActive(true);
        if (auto* c = gameplayCanvas.get()) c->setActive(false);
    }
};
