#pragma once
// A civilian car on the highway. It builds its own look-ahead trigger when it is made, resets
// itself when the traffic pool puts it back on a lane, and brakes its body to rest every frame:
// traffic stands on the lanes as obstacles, and a car pushed by someone rolls and comes to rest
// again.
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

enum class ChangingLines { Straight = 0 };

class VX_TrafficCar : public engine::Behaviour {
public:
    HG_COMPONENT(VX_TrafficCar)
    static constexpr float kLookAheadWidth = 1.5f; // times the body's width
    static constexpr float kLookAheadLength = 4.f; // times the body's length: three lengths ahead
    static constexpr float kDistance = 50.f;
    static constexpr float kSpeedUpEvery = 4.f;
    static constexpr float kSpawnProtection = 0.5f;

    HG_FIELD(engine::Ref<engine::Rigidbody>, rigid);
    HG_FIELD(bool, immobilized, false);
    HG_FIELD(engine::Ref<engine::BoxCollider>, bodyCollider);
    HG_FIELD(engine::Ref<engine::BoxCollider>, triggerCollider);
    HG_FIELD(ChangingLines, changingLines, ChangingLines::Straight);
    HG_FIELD(int, currentLine, 0);
    HG_FIELD(float, maximumSpeed, 10.f);
    HG_FIELD(float, _maximumSpeed, 10.f);
    HG_FIELD(float, desiredSpeed, 0.f);
    HG_FIELD(float, distance, 0.f);
    HG_FIELD(engine::Quaternion, steeringAngle);
    HG_FIELD(std::vector<engine::Ref<engine::Transform>>, wheelModels);
    HG_FIELD(float, wheelRotation, 0.f);
    HG_FIELD(float, spawnProtection, 0.f);
    HG_FIELD(bool, isCollided, false);

    static void describe(engine::Operations<VX_TrafficCar>& ops) {
        ops.operation("OnReAligned", &VX_TrafficCar::OnReAligned)
            .operation("SpeedUp", &VX_TrafficCar::SpeedUp);
    }

    void awake() override;
    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    void OnReAligned();
    void SpeedUp() { distance = kDistance; }
};
