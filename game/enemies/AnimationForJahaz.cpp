/*
 * Runs the gun ship's firing rhythm and passes hits and clip events on to the shared
 * helicopter_line functions. The gun routine starts with the component and loops on its own,
 * whatever the animator is doing. Destroy_heli sets the animator's destroy bool and AgainCome
 * clears it.
 */
#include "game/enemies/AnimationForJahaz.h"

#include "engine/physics/Collision.h"
#include "game/enemies/HelicopterLine.h"

namespace {
constexpr const char* kDestroy = "Destroy";
}

void AnimationForJahaz::describe(engine::Operations<AnimationForJahaz>& ops) {
    ops.operation("AgainCome", &AnimationForJahaz::AgainCome)
        .operation("FullDestry", &AnimationForJahaz::FullDestry)
        .operation("Destroy_heli", &AnimationForJahaz::Destroy_heli)
        .operation("ApplyHealth", &AnimationForJahaz::ApplyHealth);
}

void AnimationForJahaz::start() {
    Instance = this;
    startRoutine(firing());
}

void AnimationForJahaz::onDestroy() {
    // A ship that registered later keeps its place when this one goes.
    if (Instance.get() == this) Instance.reset();
}

engine::Routine AnimationForJahaz::firing() {
    for (;;) {
        if (auto* g = Gun.get()) g->setActive(false);
        co_await engine::seconds(kGunHidden);
        if (auto* g = Gun.get()) g->setActive(true);
        co_await engine::seconds(kGunShown);
    }
}

// The ship's animator is never switched off, so the destroy bool alone starts the sinking.
void AnimationForJahaz::Destroy_heli() {
    if (auto* anim = getComponent<engine::Animator>()) anim->setBool(kDestroy, true);
}

void AnimationForJahaz::AgainCome() {
    if (auto* anim = getComponent<engine::Animator>()) anim->setBool(kDestroy, false);
    helicopter_line::refill(health.get(), kFullHealth);
}

void AnimationForJahaz::FullDestry() { helicopter_line::finish(gameObject()); }

// kHealthPerHit equals kFullHealth, so a single bullet asks for a whole bar's worth.
void AnimationForJahaz::ApplyHealth() { helicopter_line::lower(health.get(), kHealthPerHit); }

void AnimationForJahaz::onCollisionEnter(const engine::Collision& collision) {
    if (collision.compareTag("Bullet")) ApplyHealth();
}
