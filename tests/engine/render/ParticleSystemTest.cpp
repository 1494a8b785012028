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

// A round fired past a part of the gunship itself meets what lies behind that part within the
// same step.
TEST_F(ParticleTest, ARoundPassesItsOwnPartAndHitsWhatIsBehindIt) {
    auto& nose = world.spawn("Nose", {0, 0, 3}, &gun.transform());
    nose.add<BoxCollider>().size = {2, 2, 2};
    auto& car = wall("PlayerCar", {0, 0, 8});
    auto& carSide = car.add<HitCounter>();
    ps.collision.enabled = true;
    ps.startSpeed = 1200.f; // the nose and the car in one step
    world.frame();
    ps.emit(1);
    world.frame();
    EXPECT_EQ(carSide.collisions, 1);
    EXPECT_EQ(gunSide.lastOther, "PlayerCar");
    EXPECT_EQ(ps.particleCount(), 0);
}

// Rounds flying far from anything they can hit still find a target that comes into their path
// later, one on their layer behind one they cannot hit, and one they only graze at its edge.
TEST_F(ParticleTest, RoundsFindTargetsThatComeIntoTheirPath) {
    struct Case {
        const char* what;
        Vector3 at; // where the car comes to, after the round has flown a while
        bool hit;
    };
    const Case cases[] = {
        {"square in the path", {0, 0, 30}, true},
        {"grazed at its edge", {1.99f, 0, 30}, true},
        {"just beside the path", {2.1f, 0, 30}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        auto& gun = w.spawn("HeliGun");
        auto& rounds = gun.add<ParticleSystem>();
        rounds.shape.shape = ParticleShape::Point;
        rounds.startSpeed = 20.f;
        rounds.startLifetime = 3.f;
        rounds.emission.rateOverTime = 0.f;
        rounds.collision.enabled = true;
        rounds.collision.collidesWith = 1 << 3;
        auto& car = w.spawn("PlayerCar", {40, 0, 0});
        car.setLayer(3);
        car.add<BoxCollider>().size = {4, 4, 1};
        auto& carSide = car.add<HitCounter>();
        auto& barrier = w.spawn("Barrier", {0, 0, 20}); // another layer: passed through
        barrier.add<BoxCollider>().size = {4, 4, 1};
        w.frame();
        rounds.emit(1);
        w.advance(0.5);
        car.transform().setPosition(c.at);
        w.advance(2.0);
        EXPECT_EQ(carSide.collisions, c.hit ? 1 : 0);
    }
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

// A system with nothing out still keeps its clock, so it picks up where it was: bursts come at
// their time in the cycle, a one-shot ends on time, a stopped one starts again from zero.
TEST_F(ParticleTest, ClockRunsOnWhileNothingIsOut) {
    struct Case {
        const char* name;
        bool looping;
        bool emitting; // emission switched on during the quiet stretch
        bool stopped;  // stopped (and later played again) instead
        double quiet, then;
        int particles;
        bool playing;
    };
    const Case cases[] = {
        // A 1 s cycle with a burst half way: off for 1.25 s, then on; the next burst is at 1.5 s.
        {"looping, emission off, before its burst", true, false, false, 1.25, 0.2, 0, true},
        {"looping, emission off, past its burst", true, false, false, 1.25, 0.3, 4, true},
        // A one-shot of 1 s with its emission off runs out with no particle ever out.
        {"one-shot, emission off, runs out", false, false, false, 1.1, 0.0, 0, false},
        // A one-shot whose burst is over sits with nothing out until its duration ends.
        {"one-shot, burst over, not yet run out", false, true, false, 0.7, 0.2, 0, true},
        {"one-shot, burst over, runs out", false, true, false, 0.7, 0.4, 0, false},
        // Stopped and played again, a cycle starts from zero: the burst is 0.5 s after play.
        {"stopped, played again, before its burst", true, false, true, 1.25, 0.4, 0, true},
        {"stopped, played again, past its burst", true, false, true, 1.25, 0.55, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        auto& p = w.spawn("Flash").add<ParticleSystem>();
        p.looping = c.looping;
        p.duration = 1.f;
        p.startLifetime = 0.1f;
        p.emission.rateOverTime = 0.f;
        p.emission.bursts = {{0.5f, 4}};
        p.emission.enabled = c.emitting;
        if (c.stopped) {
            p.emission.enabled = true;
            p.stop();
        }
        w.advance(c.quiet);
        EXPECT_EQ(p.particleCount(), 0);
        p.emission.enabled = true;
        if (c.stopped) p.play();
        w.advance(c.then);
        EXPECT_EQ(p.particleCount(), c.particles);
        EXPECT_EQ(p.isPlaying(), c.playing);
    }
}

TEST_F(ParticleTest, AtTimeScaleZeroNothingMoves) {
    ps.emission.rateOverTime = 20.f;
    world.advance(0.5);
    ASSERT_GT(ps.particleCount(), 0);
    const auto before = ps.particles();
    const float clock = ps.time();
    Time::setTimeScale(0.f);
    world.advance(0.5);
    Time::setTimeScale(1.f);
    ASSERT_EQ(ps.particleCount(), int(before.size()));
    EXPECT_FLOAT_EQ(ps.time(), clock);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(ps.particles()[i].position, before[i].position);
        EXPECT_FLOAT_EQ(ps.particles()[i].age, before[i].age);
    }
}

TEST_F(ParticleTest, EmitStopsAtMaxParticles) {
    ps.maxParticles = 5;
    ps.emit(0);
    ps.emit(-3);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.emit(3);
    EXPECT_EQ(ps.particleCount(), 3);
    ps.emit(10);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.emit(1);
    EXPECT_EQ(ps.particleCount(), 5);
}

// Each particle leaves when its own life is over; the others keep their place and motion.
TEST_F(ParticleTest, ShortLivedParticlesLeaveAndTheRestStay) {
    world.frame();
    ps.startLifetime = 0.25f;
    ps.emit(2);
    ps.startLifetime = 2.f;
    ps.startSpeed = 5.f;
    ps.emit(1);
    world.advance(0.5);
    ASSERT_EQ(ps.particleCount(), 1);
    EXPECT_FLOAT_EQ(ps.particles()[0].lifetime, 2.f);
    EXPECT_NEAR(ps.particles()[0].position.z, 2.5f, 0.1f);
}

TEST_F(ParticleTest, ColourAndSizeFollowEachParticlesLife) {
    ps.startLifetime = 1.f;
    ps.startSize = 2.f;
    ps.endSizeScale = 3.f;
    ps.colorOverLifetime = true;
    ps.startColor = Color(1, 0, 0, 1);
    ps.endColor = Color(0, 0, 1, 0);
    world.frame();
    ps.emit(1);
    world.advance(0.25);
    ps.emit(1);
    world.advance(0.25);
    ASSERT_EQ(ps.particleCount(), 2);
    const Particle& old = ps.particles()[0];
    const Particle& young = ps.particles()[1];
    const float tOld = old.age / old.lifetime, tYoung = young.age / young.lifetime;
    EXPECT_NEAR(tOld, 0.5f, 0.02f);
    EXPECT_NEAR(tYoung, 0.25f, 0.02f);
    EXPECT_FLOAT_EQ(old.size, 2.f * (1.f + 2.f * tOld));
    EXPECT_FLOAT_EQ(young.size, 2.f * (1.f + 2.f * tYoung));
    EXPECT_NEAR(old.color.r, 1.f - tOld, 1e-5f);
    EXPECT_NEAR(old.color.b, tOld, 1e-5f);
    EXPECT_NEAR(young.color.a, 1.f - tYoung, 1e-5f);
}

// Particles start where the emitter is and fly along its forward axis, within the cone.
TEST_F(ParticleTest, WorldParticlesStartFromTheTurnedEmitter) {
    gun.transform().setPosition({3, 1, -2});
    gun.transform().setEulerAngles({0, 90, 0}); // forward is +x
    ps.shape.shape = ParticleShape::Cone;
    ps.shape.angle = 10.f;
    ps.shape.radius = 0.5f;
    world.frame();
    ps.emit(20);
    ASSERT_EQ(ps.particleCount(), 20);
    for (const auto& p : ps.particles()) {
        EXPECT_LE((p.position - Vector3(3, 1, -2)).magnitude(), 0.5f + 1e-4f);
        EXPECT_NEAR(p.velocity.magnitude(), 20.f, 1e-3f);
        EXPECT_GE(p.velocity.x / 20.f, std::cos(10.f * kDeg2Rad) - 1e-4f);
    }
}

// In the system's own space the paths are checked where the system is in the world: moved, turned
// and scaled with its parent (the helicopter's gun).
TEST_F(ParticleTest, LocalParticlesMeetCollidersWhereTheSystemIs) {
    auto& heli = world.spawn("Heli", {0, 5, 0});
    heli.transform().setEulerAngles({0, 90, 0}); // the gun points along +x
    heli.transform().setLocalScale({2, 2, 2});
    gun.transform().setParent(&heli.transform(), false);
    ps.simulationSpace = SimulationSpace::Local;
    ps.collision.enabled = true;
    ps.startSpeed = 5.f; // 10 a second in the world at scale 2
    auto& wallAhead = wall("PlayerCar", {8, 5, 0});
    wallAhead.transform().setEulerAngles({0, 90, 0});
    auto& carSide = wallAhead.add<HitCounter>();
    wall("Behind", {0, 5, 8}); // where an unturned gun would fire
    world.frame();
    ps.emit(1);
    world.advance(0.5);
    EXPECT_EQ(carSide.collisions, 0); // 5 units out, 3 short of the car
    world.advance(0.5);
    EXPECT_EQ(carSide.collisions, 1);
    EXPECT_EQ(gunSide.lastOther, "PlayerCar");
    EXPECT_EQ(ps.particleCount(), 0);
}
