#pragma once
// The gameplay camera until the car camera takes over: follows the player's car from behind and
// above, smoothed, looking a little ahead of it.
#include "engine/core/Engine.h"

class ChaseCamera : public engine::Behaviour {
public:
    engine::Vector3 offset{0.f, 4.2f, -9.5f};
    float lookAhead = 8.f;
    float followSharpness = 6.f; // per second

    static void describe(engine::Operations<ChaseCamera>& ops) {
        ops.field("offset", &ChaseCamera::offset)
            .field("lookAhead", &ChaseCamera::lookAhead)
            .field("followSharpness", &ChaseCamera::followSharpness);
    }

    void lateUpdate() override;
};
