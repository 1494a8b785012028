/*
 * Acts on a component of the same object from a lifecycle hook, and does nothing where that
 * component is absent.
 */
#include "game/presentation/ObjectHelpers.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

void playthis::onEnable() {
    if (auto* ps = getComponent<engine::ParticleSystem>()) ps->play();
}

void Waypoint::start() {
    if (auto* r = getComponent<engine::Renderer>()) r->setEnabled(false);
}
