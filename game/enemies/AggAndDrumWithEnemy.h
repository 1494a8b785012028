#pragma once
// A fire hazard brought in by an enemy: it leaves the enemy and then always burns 86 units ahead
// of the player's car, where it keeps the place across the road it was left at.
#include "engine/core/Engine.h"

class AggAndDrumWithEnemy : public engine::Behaviour {
public:
    HG_COMPONENT(AggAndDrumWithEnemy)
    static constexpr float kAhead = 86.f;

    void start() override { transform().setParent(nullptr, true); }
    void update() override;
};
