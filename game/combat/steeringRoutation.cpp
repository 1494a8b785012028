/*
 * Compares the phone's tilt with the previous reading and, past the dead zone, adds a turn to the
 * display.
 */
#include "game/combat/steeringRoutation.h"

#include "engine/input/Input.h"

void steeringRoutation::update() {
    auto* go = engine::find(playerName);
    player = go ? &go->transform() : nullptr;
    if (!go) return;
    const float y = go->transform().rotation().y;
    if (y > -1.f && y < 1.f) {
        const float x = engine::Input::acceleration().x;
        difference = x - firstPosition;
        secomdPosition = firstPosition = x;
    }
    if (difference > kDeadZone || difference < -kDeadZone) {
        const float x = engine::Input::acceleration().x;
        // The turn follows the tilt itself, not its change: going from 0.10 to 0.11 adds -0.88
        // degrees.
        transform().setLocalRotation(transform().localRotation() *
                                     engine::Quaternion::euler(0.f, 0.f, x * kDegreesPerTilt));
    }
}
