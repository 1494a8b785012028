#pragma once
// The player's health on the gameplay screen: a slider whose maximum is the car's starting health.
#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"

class Health_Bar : public engine::Behaviour {
public:
    HG_COMPONENT(Health_Bar)
    HG_FIELD(engine::Ref<engine::Slider>, slider);

    static void describe(engine::Operations<Health_Bar>& ops) {
        ops.operation("setMaxHealth", &Health_Bar::setMaxHealth)
            .operation("SetHealth", &Health_Bar::SetHealth);
    }

    void setMaxHealth(float health) {
        if (auto* s = slider.get()) {
            s->setMaxValue(health);
            s->setValue(health);
        }
    }
    void SetHealth(float health) {
        if (auto* s = slider.get()) s->setValue(health);
    }
};
