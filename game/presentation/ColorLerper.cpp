/*
 * Turns the time since start into a blend factor for the material's colour.
 */
#include "game/presentation/ColorLerper.h"

#include "engine/render/Renderer.h"

#include <cmath>

void ColorLerper::start() { startTime = engine::Time::time(); }

void ColorLerper::update() {
    auto* renderer = getComponent<engine::Renderer>();
    if (!renderer) return;
    float t = engine::Time::time() - startTime;
    // Seconds serve as radians, so a full swing takes about 6.28 seconds; speed scales its depth,
    // not its pace.
    if (repeatable) t = std::sin(t);
    if (auto m = renderer->material()) m->setColor(engine::lerp(startColor, endColor, t * speed));
}
