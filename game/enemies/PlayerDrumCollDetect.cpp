/*
 * Answers a touch from an object tagged BossDrum with the burn sound and a timed routine, which
 * removes the drum and switches the body fire that DamageManager holds.
 */
#include "game/enemies/PlayerDrumCollDetect.h"

#include "engine/physics/Collider.h"
#include "game/combat/DamageManager.h"
#include "game/gameplay/VX_PlayerHandler.h"

namespace {
void bodyFire(bool on) {
    if (auto* health = DamageManager::Instance.get())
        if (auto* fire = health->BodyFireEffect.get()) fire->setActive(on);
}
} // namespace

void PlayerDrumCollDetect::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("BossDrum")) return;
    CollidingDrum = &other.gameObject();
    if (auto* handler = VX_PlayerHandler::Instance.get()) handler->PlayBurnSound();
    startRoutine(drumSequence());
}

engine::Routine PlayerDrumCollDetect::drumSequence() {
    // The delayed destroy is not waited for, so the fire starts at once.
    if (auto* drum = CollidingDrum.get()) engine::destroy(drum, kDrumGone);
    bodyFire(true);
    co_await engine::seconds(kBodyFire);
    bodyFire(false);
}
