#pragma once
// A light: the sun (directional, shines along the object's forward) or a lamp (point, fading to
// nothing at `range`). Only the brightest point lights near the camera are drawn per pixel, up to
// QualitySettings::pixelLightCount; a light forced to per-vertex rendering, or with an empty
// culling mask, lights nothing in this renderer.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class LightType { Spot, Directional, Point };
enum class LightRenderMode { Auto, ForcePixel, ForceVertex };

class Light : public Behaviour {
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.f;
    float range = 10.f;
    LightRenderMode renderMode = LightRenderMode::Auto;
    int cullingMask = -1; // layers lit; 0 lights nothing

    static void describe(Operations<Light>& ops);

    // True when the renderer should light anything with it.
    bool contributes() const { return isActiveAndEnabled() && cullingMask != 0 && intensity > 0.f; }

    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
