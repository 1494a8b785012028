/*
 * Offers the push as a named operation, which is how an event can reach it, and keeps one bus
 * reachable through a static reference.
 */
#pragma once
// A bus in the scenery that an animation event blows aside.
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

class BusCollision : public engine::Behaviour {
public:
    HG_COMPONENT(BusCollision)
    HG_FIELD(engine::Ref<engine::Animator>, BusAnimator);
    HG_FIELD(float, BusExplosionRadius, 20.f);

    // Holds the bus that woke last; a later awake() replaces it.
    static inline engine::Ref<BusCollision> Instance;
    static constexpr float kForce = 100.f;
    static constexpr float kUpwards = 115.f;

    static void describe(engine::Operations<BusCollision>& ops) {
        ops.operation("PlayBusAnimation", &BusCollision::PlayBusAnimation);
    }
    void awake() override { Instance = this; }
    void PlayBusAnimation();
};
