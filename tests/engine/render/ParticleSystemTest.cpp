#include "engine/render/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Counts particle reports and remembers who they named.
struct HitCounter : Behaviour {
    int collisions = 0, triggers = 0;
    std::string lastOther;
    void onParticleCollision(GameObject& other) override {
        ++collisions;
        lastOther = other.name();
    }
    void onParticleTrigger() override { ++triggers; }
};

struct ParticleTest : ::testing::Test {
    TestWorld world;
    GameObject& gun = world.spawn("HeliGun");
    ParticleSystem& ps = addSystem();
    HitCounter& gunSide = gun.add<HitCounter>();

    ParticleSystem& addSystem() {
        auto& p = gun.add<ParticleSystem>();
        p.shape.shape = ParticleShape::Point;
        p.startSpeed = 20.f;
        p.startLifetime = 3.f;
        p.emission.rateOverTime = 0.f;
        return p;
    }
    GameObject& wall(std::string name, Vector3 at, bool isTrigger = false) {
        auto& w = world.spawn(std::move(name), at);
        auto& box = w.add<BoxCollider>();
        box.size = {4, 4, 1};
        box.isTrigger = isTrigger;
        return w;
    }
};

} // namespace

TEST_F(ParticleTest, ParticleThatReachesAColliderReportsOnceToBothSides) {
    auto& car = wall("PlayerCar", {0, 0, 10});
    auto& carSide = car.add<HitCounter>();
    ps.collision.enabled = true;
    world.frame();
    ps.emit(1);
    world.advance(1.0);
    EXPECT_EQ(gunSide.collisions, 1);
    EXPECT_EQ(gunSide.lastOther, "PlayerCar");
    EXPECT_EQ(carSide.collisions, 1);
    EXPECT_EQ(carSide.lastOther, "HeliGun");
    EXPECT_EQ(ps.particleCount(), 0); // used up on the hit
}

TEST_F(ParticleTest, WithoutCollisionParticlesFlyThrough) {
    auto& car = wall("PlayerCar", {0, 0, 10});
    auto& carSide = car.add<HitCounter>();
    world.frame();
    ps.emit(1);
    world.advance(1.0);
    EXPECT_EQ(carSide.collisions, 0);
    ASSERT_EQ(ps.particleCount(), 1);
    EXPECT_GT(ps.particles()[0].position.z, 15.f);
}

TEST_F(ParticleTest, BouncingParticleComesBackSlower) {
    wall("Wall", {0, 0, 10});
    ps.collision.enabled = true;
    ps.collision.bounce = 0.5f;
    world.frame();
    ps.emit(1);
    world.advance(1.0);
    EXPECT_EQ(gunSide.collisions, 1);
    ASSERT_EQ(ps.particleCount(), 1);
    EXPECT_NEAR(ps.particles()[0].velocity.z, -10.f, 1e-3f);
    EXPECT_LT(ps.particles()[0].position.z, 10.f);
}

TEST_F(ParticleTest, OwnCollidersAreNotHit) {
    auto& body = gun.add<BoxCollider>();
    body.size = {2, 2, 2};
    ps.collision.enabled = true;
    gun.transform().setPosition({0, 0, -0.5f});
    world.frame();
    ps.emit(1);
    world.advance(0.5);
    EXPECT_EQ(gunSide.collisions, 0);
}

TEST_F(ParticleTest, EnteringATriggerVolumeRaisesTheTriggerReport) {
    auto& zone = wall("PlayerZone", {0, 0, 10}, true);
    ps.trigger.enabled = true;
    ps.trigger.colliders.push_back(zone.getComponent<BoxCollider>());
    ps.trigger.killOnEnter = true;
    world.frame();
    ps.emit(3);
    world.advance(1.0);
    EXPECT_EQ(gunSide.triggers, 1); // all three entered in the same frame
    EXPECT_EQ(gunSide.collisions, 0);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, EmissionRateSwitchAndStop) {
    ps.emission.rateOverTime = 30.f;
    ps.startLifetime = 10.f;
    world.advance(1.0);
    EXPECT_NEAR(ps.particleCount(), 30, 1);
    EXPECT_TRUE(ps.isPlaying());
    ps.emission.enabled = false; // the exhaust switching its flame off
    world.advance(1.0);
    EXPECT_NEAR(ps.particleCount(), 30, 1);
    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    ps.emission.enabled = true;
    world.advance(1.0);
    EXPECT_NEAR(ps.particleCount(), 30, 1);
    ps.stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleTest, OneShotEffectEndsAfterItsDurationAndLastParticle) {
    ps.looping = false;
    ps.duration = 0.5f;
    ps.startLifetime = 1.f;
    ps.emission.bursts = {{0.f, 5}};
    ps.startColor = Color(1, 0.5f, 0, 1);
    world.frame();
    EXPECT_EQ(ps.particleCount(), 5);
    EXPECT_EQ(ps.particles()[0].color, Color(1, 0.5f, 0, 1));
    world.advance(0.6);
    EXPECT_TRUE(ps.isPlaying());
    world.advance(0.6);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleTest, GravityPullsParticlesDown) {
    ps.gravityModifier = 1.f;
    ps.startSpeed = 0.f;
    world.frame();
    ps.emit(1);
    world.advance(1.0);
    ASSERT_EQ(ps.particleCount(), 1);
    EXPECT_NEAR(ps.particles()[0].velocity.y, Physics::gravity().y, 0.2f);
}

TEST_F(ParticleTest, ShownAgainAnEffectPlaysFromTheStart) {
    ps.emission.rateOverTime = 10.f;
    world.advance(0.5);
    EXPECT_TRUE(ps.isPlaying());
    gun.setActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    gun.setActive(true);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FLOAT_EQ(ps.time(), 0.f);
}
