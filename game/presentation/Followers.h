#pragma once
// Objects that follow something every frame: a fixed offset from a target, or facing the screen.
#include "engine/core/Engine.h"

// Keeps its place at `target` minus `offset`.
class FollowCamera : public engine::Behaviour {
public:
    HG_COMPONENT(FollowCamera)
    HG_FIELD(engine::Ref<engine::Transform>, target);
    HG_FIELD(engine::Vector3, offset);
    static void describe(engine::Operations<FollowCamera>&) {}
    void update() override;
};

// Turns as the main camera turns, so it always faces the screen.
class BillBoard : public engine::Behaviour {
public:
    HG_COMPONENT(BillBoard)
    static void describe(engine::Operations<BillBoard>&) {}
    void update() override;
};
