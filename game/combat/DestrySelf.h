#pragma once
// A short-lived object: gone a moment after it first runs.
#include "engine/core/Engine.h"

class DestrySelf : public engine::Behaviour {
public:
    HG_COMPONENT(DestrySelf)
    static constexpr float kLife = 0.3f;
    void start() override { engine::destroy(gameObject(), kLife); }
};
