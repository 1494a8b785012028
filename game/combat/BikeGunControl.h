#pragma once
// A bike's gun is shown exactly while the bike is.
#include "engine/core/Engine.h"

class BikeGunControl : public engine::Behaviour {
public:
    HG_COMPONENT(BikeGunControl)
    HG_FIELD(engine::Ref<engine::GameObject>, Gun);

    void onEnable() override { show(true); }
    void onDisable() override { show(false); }

private:
    void show(bool on) {
        if (auto* g = Gun.get()) g->setActive(on);
    }
};
