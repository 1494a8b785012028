#pragma once
// A health display on a slider: the maximum is the starting health, the value the health left.
// The player's bar and the enemies' bars are this with their own names.
#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"

class SliderHealthBar : public engine::Behaviour {
public:
    HG_COMPONENT(SliderHealthBar)
    HG_FIELD(engine::Ref<engine::Slider>, slider);

    static void describe(engine::Operations<SliderHealthBar>& ops) {
        ops.operation("setMaxHealth", &SliderHealthBar::setMaxHealth)
            .operation("SetHealth", &SliderHealthBar::SetHealth);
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
