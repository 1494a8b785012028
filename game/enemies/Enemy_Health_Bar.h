#pragma once
// The bar over an enemy car that shows its hit points.
#include "game/common/SliderHealthBar.h"

class Enemy_Health_Bar : public SliderHealthBar {
public:
    HG_COMPONENT(Enemy_Health_Bar)
    static void describe(engine::Operations<Enemy_Health_Bar>& ops) { ops.inherit<SliderHealthBar>(); }
};
