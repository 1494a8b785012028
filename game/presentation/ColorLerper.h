#pragma once
// Blends its renderer's colour from one colour to another over time, once or swinging to and fro.
#include "engine/core/Engine.h"

class ColorLerper : public engine::Behaviour {
public:
    HG_COMPONENT(ColorLerper)
    HG_FIELD(float, speed, 1.f);
    HG_FIELD(engine::Color, startColor);
    HG_FIELD(engine::Color, endColor);
    HG_FIELD(bool, repeatable, false);
    HG_FIELD(float, startTime, 0.f);
    static void describe(engine::Operations<ColorLerper>&) {}
    void start() override;
    void update() override;
};
