#pragma once
// Keeps level with another object along the road: its own x and y, the other's z.
#include "engine/core/Engine.h"

class trafficPosition : public engine::Behaviour {
public:
    HG_COMPONENT(trafficPosition)
    HG_FIELD(engine::Ref<engine::GameObject>, TrafficCar);

    void start() override { follow(); }
    void update() override { follow(); }

private:
    void follow() {
        auto* other = TrafficCar.get();
        if (!other) return;
        auto p = transform().position();
        p.z = other->transform().position().z;
        transform().setPosition(p);
    }
};
