/*
 * Turns the helicopter's clip events and hits into lamp, gun, glass and animator changes. Two
 * endless routines run beside the flight: the gun's rhythm from start, and the lamp's blinking
 * from the first Infornt. OnOff is the state they share with the events: Infornt raises it,
 * Destroy_heli lowers it, and the blinking changes nothing while it is down.
 */
#include "game/enemies/AnimationForHeli.h"

#include "engine/physics/Collision.h"
#include "game/enemies/HelicopterLine.h"
#include "game/gameplay/VX_GamePlayHandler.h"

namespace {
constexpr const char* kDestroy = "Destroy";
constexpr size_t kInFrontChild = 0; // the warning lamp, shown while it hangs in front
constexpr size_t kFiringChild = 1;  // the strafing burst, between FireOn and FireOff

void showGlass(bool on) {
    if (auto* gp = VX_GamePlayHandler::Instacne.get())
        if (auto* glass = gp->GlassBrokenAnimation.get()) glass->setActive(on);
}
} // namespace

void AnimationForHeli::describe(engine::Operations<AnimationForHeli>& ops) {
    ops.operation("Infornt", &AnimationForHeli::Infornt)
        .operation("FireOn", &AnimationForHeli::FireOn)
        .operation("FireOff", &AnimationForHeli::FireOff)
        .operation("AgainCome", &AnimationForHeli::AgainCome)
        .operation("FullDestry", &AnimationForHeli::FullDestry)
        .operation("Destroy_heli", &AnimationForHeli::Destroy_heli)
        .operation("ApplyHealth", &AnimationForHeli::ApplyHealth)
        .operation("PlayHeliSound", &AnimationForHeli::PlayHeliSound);
}

void AnimationForHeli::start() {
    Instance = this;
    This_lookingToPlayer_Instance = getComponent<lookingToplayer>();
    This_Animator_Instance = getComponent<engine::Animator>();
    startRoutine(Wait_For_Shooting());
}

void AnimationForHeli::onDestroy() {
    // Cleared only while it still points here, so a helicopter that has already registered in its
    // place is kept.
    if (Instance.get() == this) Instance.reset();
}

engine::Routine AnimationForHeli::Wait_For_Shooting() {
    // An eight-second cycle: the sound starts at 0, the gun is hidden until 3 and shown until 8.
    for (;;) {
        PlayHeliSound();
        if (auto* g = Gun.get()) g->setActive(false);
        co_await engine::seconds(kGunHidden);
        if (auto* g = Gun.get()) g->setActive(true);
        co_await engine::seconds(kGunShown);
    }
}

void AnimationForHeli::PlayHeliSound() {
    if (auto* a = audioSource.get()) a->play();
}

void AnimationForHeli::showChild(size_t index, bool on) {
    if (auto* child = transform().child(index)) child->gameObject().setActive(on);
}

void AnimationForHeli::Infornt() {
    OnOff = true;
    showGlass(true);
    showChild(kInFrontChild, true);
    if (auto* look = This_lookingToPlayer_Instance.get()) look->setEnabled(true);
    // The flight stops where it is; from here it hangs in front of the car.
    if (auto* anim = This_Animator_Instance.get()) anim->setEnabled(false);
    // The blinking routine never ends, so a second Infornt must not start another; two would
    // switch the lamp out of step.
    if (!blinking_) {
        blinking_ = true;
        startRoutine(OnOffGun());
    }
}

engine::Routine AnimationForHeli::OnOffGun() {
    for (;;) {
        co_await engine::seconds(kLampOn);
        // Checked again after each wait, because the helicopter may have been hit meanwhile;
        // without it the lamp and glass would come back during the fall.
        if (OnOff) {
            showGlass(false);
            showChild(kInFrontChild, false);
        }
        co_await engine::seconds(kLampOff);
        if (OnOff) {
            showGlass(true);
            showChild(kInFrontChild, true);
        }
    }
}

void AnimationForHeli::FireOn() {
    showGlass(false);
    showChild(kFiringChild, true);
}

void AnimationForHeli::FireOff() { showChild(kFiringChild, false); }

void AnimationForHeli::Destroy_heli() {
    if (auto* anim = This_Animator_Instance.get()) {
        // Infornt switched the animator off, so it has to run again for the destroy bool to have
        // an effect.
        anim->setEnabled(true);
        anim->setBool(kDestroy, true);
    }
    showGlass(false);
    showChild(kInFrontChild, false);
    OnOff = false;
}

void AnimationForHeli::AgainCome() {
    // The bool stays set until cleared, so a new approach would otherwise lead back into the fall.
    if (auto* anim = This_Animator_Instance.get()) anim->setBool(kDestroy, false);
    helicopter_line::refill(health.get(), kFullHealth);
}

void AnimationForHeli::FullDestry() { helicopter_line::finish(gameObject()); }

void AnimationForHeli::ApplyHealth() { helicopter_line::lower(health.get(), kHealthPerHit); }

void AnimationForHeli::onCollisionEnter(const engine::Collision& collision) {
    if (collision.compareTag("Bullet")) ApplyHealth();
}
