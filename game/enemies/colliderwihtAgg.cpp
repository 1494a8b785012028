/*
 * Lights the car's flames on touching an "Agg" object and puts them out after a timed wait.
 */
#include "game/enemies/colliderwihtAgg.h"

#include "engine/physics/Collider.h"

void colliderwihtAgg::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Agg")) return;
    if (auto* fire = FireOnCar.get()) fire->setActive(true);
    startRoutine(flames());
    // Sent to the object touched, not to this car.
    other.gameObject().sendMessage("ApplyDamageToPlayer", kDamage);
}

engine::Routine colliderwihtAgg::flames() {
    co_await engine::seconds(kFlames);
    if (auto* fire = FireOnCar.get()) fire->setActive(false);
}
