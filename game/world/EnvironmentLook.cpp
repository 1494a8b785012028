/*
 * Copies this theme's fog and ambient light into the global render settings, so the last look
 * applied wins.
 */
#include "game/world/EnvironmentLook.h"

#include "engine/render/RenderSettings.h"

void EnvironmentLook::Apply() {
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = fogColor;
    engine::RenderSettings::fogStartDistance = fogStart;
    engine::RenderSettings::fogEndDistance = fogEnd;
    engine::RenderSettings::ambientLight = ambient;
}
