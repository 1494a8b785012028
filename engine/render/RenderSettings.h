#pragma once
// Scene-wide look: the sky material, ambient light and distance fog; and the quality setting for
// how many point lights are drawn per pixel. Scene builders set them; the renderer reads them.
#include "engine/render/Material.h"

namespace engine {

class RenderSettings {
public:
    // The sky is a vertical gradient from the sky material's "_SkyColor" (top) through
    // "_HorizonColor" to "_GroundColor" (bottom); a sky with only "_Color" is one colour.
    static MaterialPtr skybox;
    static Color ambientLight;
    static float ambientIntensity;
    static bool fog;
    static Color fogColor;
    static float fogStartDistance, fogEndDistance;

    // Back to the defaults: a clear grey-blue day without fog or sky material. Scene builders set
    // what their scene needs; tests start from here.
    static void reset();
    // The three sky colours, from the sky material or the fog colour when there is none.
    static void skyColors(Color& top, Color& horizon, Color& ground);
};

class QualitySettings {
public:
    static int pixelLightCount;               // 0..; the per-pixel point lights drawn
    static constexpr int kMaxPixelLights = 8; // what one shader pass takes
};

// A sky material with the three gradient colours.
MaterialPtr makeSkyMaterial(std::string name, Color top, Color horizon, Color ground);

} // namespace engine
