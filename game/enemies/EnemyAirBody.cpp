/*
 * Takes an air enemy from its hits to its removal. Hits lower the slider; at its minimum the fall
 * starts, and when the fall ends the director is asked for the next enemy and the wreck is
 * destroyed. Two flags let the fall and the report happen once each.
 */
#include "game/enemies/EnemyAirBody.h"

#include "game/enemies/CarCheck.h"

void EnemyAirBody::describe(engine::Operations<EnemyAirBody>& ops) {
    ops.operation("ApplyHealth", &EnemyAirBody::ApplyHealth)
        .operation("Destroy_heli", &EnemyAirBody::Destroy_heli)
        .operation("FullDestry", &EnemyAirBody::FullDestry);
}

void EnemyAirBody::ApplyHealth() {
    auto* s = health.get();
    if (!s) return;
    s->setValue(s->value() - kHitPerExplosion);
    // From 250 with a minimum of 0, hits leave 150 and 50, and the third starts the fall.
    if (s->value() <= s->minValue()) Destroy_heli();
}

void EnemyAirBody::Destroy_heli() {
    if (destroyed) return;
    destroyed = true;
    if (Effect) engine::instantiate(Effect, transform().position(), transform().rotation());
    startRoutine(fall());
}

engine::Routine EnemyAirBody::fall() {
    for (float t = 0.f; t < kFallSeconds; t += engine::Time::deltaTime()) {
        // World space keeps the drop vertical however the body is turned; the whole fall covers
        // about 9 * 1.5 = 13.5 units.
        transform().translate({0.f, -kFallSpeed * engine::Time::deltaTime(), 0.f}, engine::Space::World);
        transform().rotate({0.f, kFallSpin * engine::Time::deltaTime(), 0.f});
        co_await engine::nextFrame();
    }
    FullDestry();
}

void EnemyAirBody::FullDestry() {
    if (!CarCheck::Instance || reported_) return; // without a director the wreck stays where it is
    reported_ = true;
    // The line is marked free before the director is asked to fill it.
    CarCheck::PreviousHeli = true;
    CarCheck::Instance->Generate_HEli();
    engine::destroy(wreck ? wreck.get() : &gameObject());
}
