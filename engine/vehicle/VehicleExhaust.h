#pragma once
// An exhaust of a car: the game's flame and smoke effects derive from it. Each frame it hands the
// derived class what the engine is doing; the car is found on this object or above it.
#include "engine/core/Component.h"

namespace engine {

class VehicleController;

class VehicleExhaust : public Behaviour {
public:
    Ref<VehicleController> carController;

    struct State {
        bool engineRunning = false;
        float throttle = 0.f;   // 0..1
        float boostInput = 0.f; // 1 while boosting
        float speed = 0.f;      // km/h
    };

    void awake() override;
    void update() override;

    static void describe(Operations<VehicleExhaust>& ops);

protected:
    // Every frame while the car is there.
    virtual void exhaust(const State&) {}
    // When the engine starts or stops, and when boosting starts or ends.
    virtual void engineChanged(bool /*running*/) {}
    virtual void boostChanged(bool /*boosting*/) {}

private:
    bool wasRunning_ = false;
    bool wasBoosting_ = false;
};

} // namespace engine
