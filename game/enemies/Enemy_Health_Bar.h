#pragma once
// The bar over an enemy car that shows its hit points.
#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"

class Enemy_Health_Bar : public engine::Behaviour {
public:
    HG_COMPONENT(Enemy_Health_Bar)
    HG_FIELD(engine::Ref<engine::Slider>, slider);

    static void describe(engine::Operations<Enemy_Health_Bar>& ops) {
        ops.operation("setMaxHealth", &Enemy_Health_Bar::setMaxHealth)
            .operation("SetHealth", &Enemy_Health_Bar::SetHealth);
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
