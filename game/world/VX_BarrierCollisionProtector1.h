#pragma once
// A side barrier's trigger: an enemy car that scrapes along it is pushed back toward the road and
// loses its sideways drift and spin.
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

class VX_BarrierCollisionProtector1 : public engine::Behaviour {
public:
    HG_COMPONENT(VX_BarrierCollisionProtector1)
    enum class CollisionSide { Left = 0, Right = 1 };
    static constexpr float kPush = 10.f;

    HG_FIELD(CollisionSide, collisionSide, CollisionSide::Left);
    // The first enemy body pushed; kept for every later push.
    HG_FIELD(engine::Ref<engine::Rigidbody>, playerRigid);

    void onTriggerStay(engine::Collider& other) override;
};
