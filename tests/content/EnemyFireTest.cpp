// The enemy templates' guns on the real gameplay scene: every kind of enemy shoots the player's
// car, the gunmen of a car lean out in their rhythm, and a traffic car in the way blocks a gun's
// line of sight.
#include "content/Scenes.h"
#include "content/templates/EnemyBikes.h"
#include "content/templates/EnemyCars.h"
#include "content/templates/EnemyParts.h"
#include "content/templates/Traffic.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "game/combat/DamageManager.h"
#include "game/common/Layers.h"
#include "game/enemies/BulletMoveToPlayer.h"
#include "game/enemies/EnemyDamageManager.h"
#include "game/enemies/EnemyShootingController.h"
#include "game/enemies/FieldOfView.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/world/VX_TrafficCar.h"
#include "support/TestWorld.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace engine;

constexpr double kCountIn = 6.0; // until the run is under way

class EnemyOnTheRoad : public ::testing::Test {
protected:
    TestWorld world;

    EnemyOnTheRoad() {
        // Every case drives the same road, whatever ran before it in this process.
        Random::seed(5);
        Prefs::openInMemory();
        Input::reset();
        Resources::setRoot(HG_SOURCE_DIR "/assets");
        world.setBuildTable(content::buildTable());
        world.loadSceneNow(SceneIndex::Gameplay);
        // The test sends its own enemy.
        if (auto* director = world.find("CarCheck")) director->setActive(false);
        VX_GamePlayHandler::Instacne->StartGameplay();
        world.advance(kCountIn);
    }
    ~EnemyOnTheRoad() override { Input::reset(); }

    float health() { return DamageManager::Instance->HP; }
};

struct Kind {
    const char* name;
    std::function<const Template&()> make;
};
void PrintTo(const Kind& c, std::ostream* os) { *os << c.name; }

class EveryKind : public EnemyOnTheRoad, public ::testing::WithParamInterface<Kind> {};

TEST_P(EveryKind, ShootsThePlayersCarWhileItRidesBeside) {
    auto& enemy = instantiate(GetParam().make());
    const float before = health();
    int bulletsSeen = 0;
    for (int i = 0; i < 40; ++i) { // 20 s: the opening and a few firing stretches
        world.advance(0.5);
        bulletsSeen += int(world.findObjectsOfType<BulletMoveToPlayer>().size());
    }
    EXPECT_GT(bulletsSeen, 0) << "no gun of " << enemy.name() << " fired";
    EXPECT_LT(health(), before) << "the bullets never reached the car";
}

INSTANTIATE_TEST_SUITE_P(
    Templates, EveryKind,
    ::testing::Values(Kind{"SimpleCar", [] { return std::cref(content::enemyCarTemplates().simpleCar); }},
                      Kind{"DeathCar", [] { return std::cref(content::enemyCarTemplates().deathCar); }},
                      Kind{"Bike", [] { return std::cref(content::enemyBikeTemplates().bike); }},
                      Kind{"BikePair", [] { return std::cref(content::enemyBikeTemplates().bikePair); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyOnTheRoad, ACarsGunmenLeanOutAndFlareTwoSecondsInTwelve) {
    auto& root = instantiate(content::enemyCarTemplates().simpleCar);
    auto part = [&](const char* path) {
        auto* t = root.transform().find(std::string("SimpleEnemy/Windows/") + path);
        return t ? &t->gameObject() : nullptr;
    };
    GameObject *flares = part("Gunmen/Flares"), *gunmen = part("Gunmen"), *pane = part("PaneR");
    ASSERT_TRUE(flares && gunmen && pane);
    const float paneUp = pane->transform().localPosition().y;
    world.advance(1.0);
    EXPECT_TRUE(gunmen->activeInHierarchy());
    EXPECT_TRUE(flares->activeInHierarchy());
    EXPECT_LT(pane->transform().localPosition().y, paneUp - 0.2f) << "the window stayed up";
    world.advance(2.0);
    EXPECT_FALSE(flares->activeInHierarchy());
    EXPECT_TRUE(gunmen->activeInHierarchy()) << "the window stays down between bursts";
    world.advance(9.5); // 12.5 s: the next burst
    EXPECT_TRUE(flares->activeInHierarchy());
}

// A bare gun on the road beside a stand-in for the player's car, with or without a traffic car
// between them.
struct Sight {
    const char* name;
    bool trafficBetween;
    bool fires;
};
void PrintTo(const Sight& c, std::ostream* os) { *os << c.name; }

class LineOfSight : public ::testing::TestWithParam<Sight> {
protected:
    TestWorld world;
    LineOfSight() { Resources::setRoot(HG_SOURCE_DIR "/assets"); }
};

TEST_P(LineOfSight, ATrafficCarInTheWayBlocksTheGun) {
    auto& car = world.spawn("PlayerCar", {0.f, 0.f, 0.f});
    car.setLayer(game::layers::kPlayerCar);
    auto& box = car.add<BoxCollider>();
    box.size = {1.8f, 1.4f, 4.4f};
    box.center = {0.f, 0.7f, 0.f};
    auto& enemy = world.spawn("Enemy", {9.f, 0.f, 0.f});
    GameObject& gun = content::enemy::gun(enemy.transform(), "Gun", {0.f, 1.f, 0.f});
    gun.setActive(true); // out, as in the pursuit's firing phase
    auto* mount = gun.transform().parent();
    const Quaternion facing = mount->rotation();
    if (GetParam().trafficBetween) {
        auto& traffic = instantiate(content::trafficKinds().front().trafficCar);
        traffic.getComponent<Rigidbody>()->setIsKinematic(true);
        traffic.transform().setPosition({4.5f, 0.f, 0.f});
        traffic.transform().setRotation(Quaternion::euler(0.f, 90.f, 0.f)); // broadside to the gun
    }
    world.advance(6.0); // past the gun's quiet opening, into its firing stretch
    auto* launcher = gun.getComponent<WeaponLauncher>();
    EXPECT_EQ(launcher->nextFireTime > 0.f, GetParam().fires);
    EXPECT_EQ(angle(mount->rotation(), facing) > 1.f, GetParam().fires) << "turned to the car";
}

INSTANTIATE_TEST_SUITE_P(Cases, LineOfSight,
                         ::testing::Values(Sight{"ClearRoad", false, true},
                                           Sight{"TrafficBetween", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
