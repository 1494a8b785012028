#pragma once
// The player's health on the gameplay screen: a slider whose maximum is the car's starting health.
#include "game/common/SliderHealthBar.h"

class Health_Bar : public SliderHealthBar {
public:
    HG_COMPONENT(Health_Bar)
    static void describe(engine::Operations<Health_Bar>& ops) { ops.inherit<SliderHealthBar>(); }
};
