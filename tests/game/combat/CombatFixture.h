#pragma once
// A gameplay scene cut down to what the player's weapons and health touch: the controller with its
// health bar, and a player car with its health, its two guns and its two missile launchers.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Ads.h"
#include "engine/services/FakeAds.h"
#include "engine/ui/Slider.h"
#include "game/ads/AdsManager.h"
#include "game/combat/Damage.h"
#include "game/combat/DamageManager.h"
#include "game/combat/Health_Bar.h"
#include "game/combat/MoverBullet.h"
#include "game/combat/WeaponController.h"
#include "game/common/SharedStatics.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

// A plain bullet: a small swept body driven by its mover, gone after a second.
inline const engine::Template kTestBullet{"TestBullet", [](engine::GameObject& root) {
                                              root.setTag("Bullet");
                                              root.add<engine::SphereCollider>().radius = 0.05f;
                                              auto& body = root.add<engine::Rigidbody>();
                                              body.setUseGravity(false);
                                              body.setMass(0.05f);
                                              body.setCollisionDetectionMode(
                                                  engine::CollisionDetectionMode::Continuous);
                                              root.add<Damage>();
                                              auto& mover = root.add<MoverBullet>();
                                              mover.Lifetime = 1.f;
                                              mover.Speed = mover.SpeedMax = 200.f;
                                          }};

class CombatTest : public ::testing::Test {
protected:
    TestWorld world;
    std::shared_ptr<engine::FakeAdNetwork> net = std::make_shared<engine::FakeAdNetwork>();
    std::shared_ptr<engine::FakePartnerNetwork> partner = std::make_shared<engine::FakePartnerNetwork>();
    VX_GamePlayHandler* gp = nullptr;
    engine::Slider* slider = nullptr;

    CombatTest() {
        engine::Prefs::openInMemory();
        engine::Ads::use(net, partner);
        game::SharedStatics::resetAll();
        engine::Physics::setGravity({});
        game::SharedStatics::resetAll();
    }
    ~CombatTest() override { engine::Ads::useHouseAds(); }

    // The controller with its health bar, as the gameplay scene has it.
    void withGameplay() {
        auto& bar = world.spawn("HealthBar");
        slider = &bar.add<engine::Slider>();
        bar.add<Health_Bar>().slider = slider;
        gp = &world.spawn("VX_GamePlayHandler").add<VX_GamePlayHandler>();
        gp->healthBar = &bar;
    }

    // A launcher below a gun object of that name, firing kTestBullet straight ahead.
    WeaponLauncher& gun(const std::string& name, engine::Transform* parent = nullptr,
                        engine::Vector3 at = {}) {
        auto& go = world.spawn(name, at, parent);
        go.add<WeaponController>();
        auto& barrel = world.spawn("Barrel", at, &go.transform());
        auto& l = barrel.add<WeaponLauncher>();
        l.Missile = kTestBullet;
        go.getComponent<WeaponController>()->WeaponLists = {&l};
        return l;
    }

    engine::GameObject& playerCar(float hp = 100.f) {
        auto& car = world.spawn("Car1(Clone)").tagged("Player");
        car.add<engine::Rigidbody>().setUseGravity(false);
        car.add<engine::BoxCollider>().size = {2, 1, 4};
        car.add<VX_PlayerHandler>();
        car.add<DamageManager>().HP = hp;
        return car;
    }

    // Every live object whose name starts with `prefix`.
    int countNamed(const std::string& prefix) {
        int n = 0;
        world.forEachObject([&](engine::GameObject& go) { n += go.name().rfind(prefix, 0) == 0 ? 1 : 0; });
        return n;
    }
};
