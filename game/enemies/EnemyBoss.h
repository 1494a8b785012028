#pragma once
// The oncoming boss of levels 2, 9, 15, 21 and 27: drives down the road at the player, wrecks the
// player's car outright on contact and takes ten hits to destroy. Once the player has got more than
// ten units past it, wrecked or not, it comes back repaired 500 units ahead. On every other level
// it switches itself off at its first run. Once the car is out of the run it stands where it
// is.
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"

#include <array>

class EnemyBoss : public engine::Behaviour {
public:
    HG_COMPONENT(EnemyBoss)
    static constexpr std::array<int, 5> kBossLevels{2, 9, 15, 21, 27};
    static constexpr float kPassedBy = -10.f; // boss z minus player z that brings it back
    static constexpr float kReturnAhead = 500.f;
    static constexpr float kHitShare = 0.1f; // of the health fill, per bullet
    static constexpr float kKillDelay = 1.f; // game seconds from the explosions to the kill
    static constexpr float kDriveDelay = 0.00009f, kCheckDelay = 0.0001f;

    HG_FIELD(float, speed, 0.f);
    HG_FIELD(engine::Ref<engine::GameObject>, health);
    HG_FIELD(engine::Ref<engine::GameObject>, Explosion1);
    HG_FIELD(engine::Ref<engine::GameObject>, Explosion2);
    HG_FIELD(engine::Ref<engine::GameObject>, player);
    HG_FIELD(engine::Ref<engine::GameObject>, Enemy);
    HG_FIELD(float, PlayerCarLocation, 0.f);
    HG_FIELD(float, EnemyCarlocation, 0.f);
    HG_FIELD(float, CheckDistance, 0.f);

    static void describe(engine::Operations<EnemyBoss>& ops);
    static bool isBossLevel(int level);

    void start() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    // Back 500 units ahead of the player, repaired.
    void Respawn();
    // The health fill, 0 to 1; 0 without a health image.
    float healthFill() const;

private:
    // The run has ended already: the car wrecked by its health or by this boss, or the level won.
    bool runOver() const;
    engine::Image* healthImage() const;
    void setColliders(bool on);
    void showExplosions(bool on);
    engine::Routine drive();
    engine::Routine distanceCheck();
    engine::Routine destruction();

    bool rammed_ = false;
};
