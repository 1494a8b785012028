#pragma once
// Warning lines that light up while the car touches a wall or a civilian car.
#include "engine/core/Engine.h"

class CollisionLines : public engine::Behaviour {
public:
    HG_COMPONENT(CollisionLines)
    HG_FIELD(engine::Ref<engine::GameObject>, Line1);
    HG_FIELD(engine::Ref<engine::GameObject>, Line2);

    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerExit(engine::Collider&) override { hideBoth(); }
    void onCollisionExit(const engine::Collision&) override { hideBoth(); }

private:
    void hideBoth();
};
