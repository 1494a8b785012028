#pragma once
// The air of one environment theme: fog and ambient light. It sits on the theme's root object
// next to the theme's own sun; the sky switch applies the kept theme's look.
#include "engine/core/Engine.h"

class EnvironmentLook : public engine::Behaviour {
public:
    HG_COMPONENT(EnvironmentLook)
    HG_FIELD(engine::Color, fogColor, 0.8f, 0.88f, 0.95f, 1.f);
    HG_FIELD(float, fogStart, 120.f);
    HG_FIELD(float, fogEnd, 420.f);
    HG_FIELD(engine::Color, ambient, 0.55f, 0.6f, 0.7f, 1.f);

    static void describe(engine::Operations<EnvironmentLook>& ops) {
        ops.operation("Apply", &EnvironmentLook::Apply);
    }
    void Apply();
};
