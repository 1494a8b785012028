/*
 * Holds the scene-wide sky, light and fog values as statics, so one set serves every world and
 * stays until changed or reset. Sky colours come from the material's properties, with fallbacks
 * for those it lacks.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

MaterialPtr RenderSettings::skybox;
Color RenderSettings::ambientLight = Color(0.45f, 0.48f, 0.55f, 1.f);
float RenderSettings::ambientIntensity = 1.f;
bool RenderSettings::fog = false;
Color RenderSettings::fogColor = Color(0.75f, 0.82f, 0.9f, 1.f);
float RenderSettings::fogStartDistance = 80.f, RenderSettings::fogEndDistance = 400.f;
int QualitySettings::pixelLightCount = 4;

// Repeats the initial values above, so change both together. The pixel light count keeps its
// current value here.
void RenderSettings::reset() {
    skybox = nullptr;
    ambientLight = Color(0.45f, 0.48f, 0.55f, 1.f);
    ambientIntensity = 1.f;
    fog = false;
    fogColor = Color(0.75f, 0.82f, 0.9f, 1.f);
    fogStartDistance = 80.f;
    fogEndDistance = 400.f;
}

void RenderSettings::skyColors(Color& top, Color& horizon, Color& ground) {
    if (!skybox) {
        top = horizon = ground = fogColor;
        return;
    }
    const Material& m = *skybox;
    Color base = m.getColor("_Color");
    top = m.hasProperty("_SkyColor") ? m.getColor("_SkyColor") : base;
    // A missing colour takes the one before it: a sky with "_SkyColor" and "_HorizonColor" but no
    // "_GroundColor" gets a ground equal to its horizon.
    horizon = m.hasProperty("_HorizonColor") ? m.getColor("_HorizonColor") : top;
    ground = m.hasProperty("_GroundColor") ? m.getColor("_GroundColor") : horizon;
    // Tinting comes last so that it also reaches colours filled in by fallback.
    if (m.hasProperty("_TintColor")) {
        Color t = m.getColor("_TintColor");
        top = top * t, horizon = horizon * t, ground = ground * t;
    }
}

MaterialPtr makeSkyMaterial(std::string name, Color top, Color horizon, Color ground) {
    auto m = std::make_shared<Material>(std::move(name), top);
    m->unlit = true;
    m->setColor("_SkyColor", top);
    m->setColor("_HorizonColor", horizon);
    m->setColor("_GroundColor", ground);
    return m;
}

} // namespace engine
