/*
 * Hands out the settings asset, or one shared default-built object when loading yields null.
 */
#include "game/shell/VX_GameProperties.h"

#include "engine/core/Resources.h"

const VX_GameProperties& VX_GameProperties::instance() {
    if (auto* loaded = engine::Resources::load<VX_GameProperties>(kPath)) return *loaded;
    static const VX_GameProperties fallback;
    return fallback;
}
