/*
 * Registers a light's properties by name, with enabled read through a function rather than a
 * field, and adds the light to a shared list on enable and removes it on disable.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderLists.h"

namespace engine {

void Light::describe(Operations<Light>& ops) {
    ops.computed("enabled", [](const Light& l) { return l.enabled(); })
        .field("type", &Light::type)
        .field("intensity", &Light::intensity)
        .field("color", &Light::color)
        .field("range", &Light::range)
        .field("renderMode", &Light::renderMode)
        .field("cullingMask", &Light::cullingMask);
}

void Light::onEnable() { RenderLists::join(*this, &RenderLists::lights); }
void Light::onDisable() { RenderLists::leave(*this, &RenderLists::lights); }

} // namespace engine
