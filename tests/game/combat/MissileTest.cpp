/*
 * Steps missiles and ray shots through a simulated world and checks their speed, wobble, lifetime,
 * targeting and hits. The missile tests share one builder and then set noise, lifetime, tags or
 * target before the first step, so that only the behaviour under test varies. Seeking runs in two
 * stages: the missile counts its lock frames with no target, then picks one and steers towards it.
 * A ray does its work in its first frame, leaving an explosion at the hit or at the end of its
 * reach, and is removed later.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/Damage.h"
#include "game/combat/MoverMissile.h"
#include "game/combat/RayShoot.h"
#include "support/CaseName.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vector3;

namespace {

// A missile as the launcher makes one: a body without gravity, its mover and its damage.
MoverMissile& missile(TestWorld& world, Vector3 at = {}, bool withDamage = true) {
    auto& go = world.spawn("Missile", at);
    auto& body = go.add<engine::Rigidbody>();
    body.setUseGravity(false);
    go.add<engine::BoxCollider>().size = {0.3f, 0.3f, 1.f};
    // Without Damage the missile has nothing to explode with and is just removed when its life
    // ends.
    if (withDamage) go.add<Damage>();
    return go.add<MoverMissile>();
}

TEST(MoverMissile, SpeedsUpToItsTopSpeedAndFliesAlongItsNose) {
    struct Case {
        float speedMax;
        float after5s;
    };
    // The speed starts at 80 and gains about one unit a second: a top speed of 80 holds it there,
    // while one of 120 lets it reach 85 after five seconds.
    for (const Case c : {Case{80, 80}, Case{120, 85}}) {
        TestWorld world(0.02);
        auto& m = missile(world, {}, false);
        m.Noise = {};
        m.SpeedMax = c.speedMax;
        // The default life is about five seconds, which would remove the missile during this run.
        m.LifeTime = 100;
        // A yaw of 90 degrees turns the nose from +z to +x, so the flight must show up in v.x and
        // not in v.z.
        m.transform().setEulerAngles({0, 90, 0});
        world.advance(5.0);
        EXPECT_NEAR(m.Speed, c.after5s, 0.05f) << c.speedMax;
        // The allowance of 0.02 is one step's gain, one unit a second × 0.02 s, since the last
        // step may overshoot the limit.
        EXPECT_LE(m.Speed, std::max(80.f, c.speedMax) + 0.02f);
        if (c.speedMax == 80) {
            // Forward × Speed × step: 1.6 units a second along the nose with the defaults.
            const Vector3 v = m.getComponent<engine::Rigidbody>()->velocity();
            EXPECT_NEAR(v.x, 1.6f, 1e-3f);
            EXPECT_NEAR(v.z, 0.f, 1e-3f);
        }
    }
}

TEST(MoverMissile, WobblesWithinItsNoise) {
    TestWorld world(0.02);
    auto& m = missile(world, {}, false);
    // Each component bounds the wobble on its own axis: up to 2 on x, none on y, up to 1 on z. On
    // z it is measured around the forward part, Speed × 0.02.
    m.Noise = {2, 0, 1};
    for (int i = 0; i < 50; ++i) {
        world.frames(1);
        const Vector3 v = m.getComponent<engine::Rigidbody>()->velocity();
        EXPECT_LE(std::abs(v.x), 2.f + 1e-3f);
        EXPECT_NEAR(v.y, 0.f, 1e-3f);
        EXPECT_LE(std::abs(v.z - m.Speed * 0.02f), 1.f + 0.05f);
    }
}

TEST(MoverMissile, ExplodesHalfASecondBeforeItsLifeEndsOrIsRemovedAtTheEndWithoutDamage) {
    for (bool withDamage : {true, false}) {
        TestWorld world(0.01);
        auto& m = missile(world, {}, withDamage);
        m.Noise = {};
        auto* go = &m.gameObject();
        // The id is kept because the object may be destroyed below; looking it up then gives null
        // where the old pointer would dangle.
        const auto id = go->id();
        // The checks fall at 4.45, 4.55 and 5.05 seconds. The explosion is due at 4.5, so at 4.55
        // only the missile with Damage is gone, and at 5.05 both are.
        world.advance(4.45);
        ASSERT_NE(world.findById(id), nullptr);
        world.advance(0.1);
        EXPECT_EQ(world.findById(id) == nullptr, withDamage);
        world.advance(0.5);
        EXPECT_EQ(world.findById(id), nullptr);
    }
}

struct TargetCase {
    const char* what;
    Vector3 at; // the candidate, the missile at the origin facing +z
    const char* tag;
    bool locks;
};
void PrintTo(const TargetCase& c, std::ostream* os) { testing_support::printCaseName(c.what, os); }

class Seeking : public ::testing::TestWithParam<TargetCase> {};

TEST_P(Seeking, SeekerLocksOnlyNearTargetsAheadAfterItsLockFrames) {
    const auto& c = GetParam();
    TestWorld world;
    auto& m = missile(world, {}, false);
    m.Noise = {};
    m.Seeker = true;
    m.TargetTag = {"Enemy", "Boss"};
    m.LifeTime = 100;
    auto& candidate = world.spawn("Candidate", c.at).tagged(c.tag);
    // The lock comes between frame 41 and frame 43, so these two checks hold it from both sides.
    world.frames(40);
    EXPECT_EQ(m.Target.get(), nullptr) << "still counting its lock frames";
    world.frames(3);
    // Compares with the expected outcome, so a candidate that must be ignored is tested by the
    // same line as one that must lock.
    EXPECT_EQ(m.Target.get() == &candidate, c.locks) << c.what;
    EXPECT_EQ(m.locked, c.locks) << c.what;
}

// The missile creeps forward while it counts, so the far case stands at 73 to be still beyond 70.
// The angled cases lie 40 units away, with the sine of the angle on x and the cosine on z: 55
// degrees locks and 65 does not.
INSTANTIATE_TEST_SUITE_P(
    Rule, Seeking,
    ::testing::Values(TargetCase{"ahead, near", {0, 0, 40}, "Enemy", true},
                      TargetCase{"ahead, boss", {0, 0, 40}, "Boss", true},
                      TargetCase{"beyond 70", {0, 0, 73}, "Enemy", false},
                      TargetCase{"55 degrees off", {40 * 0.819f, 0, 40 * 0.574f}, "Enemy", true},
                      TargetCase{"65 degrees off", {40 * 0.906f, 0, 40 * 0.423f}, "Enemy", false},
                      TargetCase{"behind", {0, 0, -20}, "Enemy", false},
                      TargetCase{"traffic", {0, 0, 30}, "Civilian", false}));

TEST(MoverMissile, PicksTheNearestCandidateAndTurnsToIt) {
    TestWorld world;
    auto& m = missile(world, {}, false);
    m.Noise = {};
    m.Seeker = true;
    m.TargetTag = {"Enemy"};
    m.LifeTime = 100;
    // Straight ahead but 60 away, while the other is about 18 degrees off and 32 away. Distance
    // decides, not the smaller angle.
    world.spawn("Far", {0, 0, 60}).tagged("Enemy");
    auto& nearOne = world.spawn("Near", {10, 0, 30}).tagged("Enemy");
    world.frames(45);
    ASSERT_EQ(m.Target.get(), &nearOne);
    world.advance(1.0);
    const Vector3 to = (nearOne.transform().position() - m.transform().position()).normalized();
    // A dot product of 0.99 means the nose is within about 8 degrees of the target.
    EXPECT_GT(engine::dot(m.transform().forward(), to), 0.99f);
}

TEST(MoverMissile, TargetDriftingBehindIsDroppedAndTheMissileFliesOnStraight) {
    TestWorld world;
    auto& m = missile(world, {}, false);
    m.Noise = {};
    m.LifeTime = 100;
    m.Damping = 0.1f; // too slow a turn to follow
    auto& enemy = world.spawn("Enemy", {0, 0, 20}).tagged("Enemy");
    // Set by hand, so no lock count has to run first.
    m.Target = &enemy;
    world.frames(2);
    ASSERT_EQ(m.Target.get(), &enemy);
    // Jumps from ahead to behind between two frames; a single step must be enough to drop it.
    enemy.transform().setPosition({0, 0, -20});
    world.frames(1);
    EXPECT_EQ(m.Target.get(), nullptr);
    EXPECT_FALSE(m.locked);
    const auto heading = m.transform().rotation();
    world.frames(30);
    EXPECT_NEAR(engine::angle(m.transform().rotation(), heading), 0.f, 1e-3f);
    // Once the target is gone, a seeker may look again.
    m.Seeker = true;
    m.TargetTag = {"Enemy"};
    // Placed along the present nose, since the missile has moved and may have turned. 30 units
    // dead ahead meets both the distance and the angle rule.
    enemy.transform().setPosition(m.transform().position() + m.transform().forward() * 30.f);
    world.frames(45);
    EXPECT_EQ(m.Target.get(), &enemy);
}

struct Hits : engine::Behaviour {
    // Keeps each amount, so a test can check how often the hit arrived as well as how hard it was.
    std::vector<float> damage;
    void ApplyDamage(float d) { damage.push_back(d); }
    static void describe(engine::Operations<Hits>& ops) { ops.operation("ApplyDamage", &Hits::ApplyDamage); }
};

// An empty marker by which the tests find the spawned explosion by type.
struct Blast : engine::Behaviour {};

TEST(RayShoot, HitDrawsItsLineToTheHitAndPutsTheExplosionThere) {
    TestWorld world;
    auto& wall = world.spawn("Truck", {0, 0, 60});
    wall.add<engine::BoxCollider>().size = {4, 4, 20}; // near face at z 50
    auto& hits = wall.add<Hits>();
    world.frames(1);

    auto& go = world.spawn("Ray");
    auto& trail = go.add<engine::LineRenderer>();
    auto& ray = go.add<RayShoot>();
    ray.Trail = &trail;
    ray.TargetTag = {"Enemy", "Boss"};
    ray.Explosion = {"Blast", [](GameObject& root) {
                         // Starts with a different tag, so the comparison below proves that the
                         // ray hands its own target tags to the explosion.
                         root.add<Damage>().TargetTag = {"Player"};
                         root.add<Blast>();
                     }};
    const auto id = go.id();
    world.frames(1);
    EXPECT_NEAR(ray.AimPoint.z, 50.f, 1e-3f);
    ASSERT_EQ(trail.positionCount(), 2);
    EXPECT_NEAR(engine::distance(trail.positions[0], trail.positions[1]), 50.f, 1e-3f);
    // The wall was given no tag from the ray's list and still takes the damage, exactly once.
    ASSERT_EQ(hits.damage.size(), 1u);
    EXPECT_FLOAT_EQ(hits.damage[0], 20.f);
    auto* blast = world.findObjectOfType<Blast>();
    ASSERT_NE(blast, nullptr);
    EXPECT_NEAR(blast->transform().position().z, 50.f, 1e-3f);
    EXPECT_EQ(blast->getComponent<Damage>()->TargetTag, (std::vector<std::string>{"Enemy", "Boss"}));
    world.advance(1.05);
    EXPECT_EQ(world.findById(id), nullptr);
}

TEST(RayShoot, MissEndsAtItsReachAheadOfWhereItWasFired) {
    TestWorld world;
    // Fired far from the origin, so 5000 + 300 = 5300 shows that the reach is measured from the
    // ray's own place.
    auto& go = world.spawn("Ray", {3, 1, 5000});
    auto& ray = go.add<RayShoot>();
    ray.Range = 300;
    ray.Explosion = {"Blast", [](GameObject& root) { root.add<Blast>(); }};
    world.frames(1);
    EXPECT_NEAR(ray.AimPoint.z, 5300.f, 1e-2f);
    EXPECT_NEAR(ray.AimPoint.x, 3.f, 1e-3f);
    // A miss leaves an explosion too, at the end of the reach.
    ASSERT_NE(world.findObjectOfType<Blast>(), nullptr);
}

} // namespace
