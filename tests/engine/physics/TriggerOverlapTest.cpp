#include "engine/physics/detail/TriggerOverlap.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

#include "PhysicsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

using namespace engine;
using physics_test::PhysicsFixture;
using physics_test::Recorder;

namespace {

// ---------------------------------------------------------------- the overlap test itself

// Nearest contact distance Bullet's pair test finds for the two shapes; a large number when it
// finds none.
struct BulletReference : btCollisionWorld::ContactResultCallback {
    float nearest = 1e9f;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        nearest = std::min(nearest, float(cp.getDistance()));
        return 0;
    }
};

// Boxes and spheres at random poses, set against Bullet's contacts: wherever Bullet is sure the
// shapes overlap or stand apart, the trigger test says the same, either way round.
TEST(TriggerOverlap, AgreesWithBulletOnBoxesAndSpheresAtRandomPoses) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld bullet(&dispatcher, &broadphase, &config);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1.f, 1.f), size(0.1f, 3.f);
    auto randomPose = [&] {
        btQuaternion q(unit(rng), unit(rng), unit(rng), unit(rng) + 1.5f);
        return btTransform(q.normalized(), btVector3(unit(rng), unit(rng), unit(rng)) * 3.f);
    };
    int overlapping = 0, apart = 0;
    for (int i = 0; i < 4000; ++i) {
        btBoxShape boxA(btVector3(size(rng), size(rng), size(rng)));
        btBoxShape boxB(btVector3(size(rng), size(rng), size(rng)));
        // Bullet's closest-point tests round a box's edges by its margin; the trigger test, like
        // the box-box contacts of a step, sees sharp ones.
        boxA.setMargin(1e-4f);
        boxB.setMargin(1e-4f);
        btSphereShape sphereA(size(rng)), sphereB(size(rng));
        const int kind = i % 3; // box-box, box-sphere, sphere-sphere
        btCollisionShape& a = kind == 2 ? static_cast<btCollisionShape&>(sphereA) : boxA;
        btCollisionShape& b = kind == 0 ? static_cast<btCollisionShape&>(boxB) : sphereB;
        btCollisionObject oa, ob;
        oa.setCollisionShape(&a);
        ob.setCollisionShape(&b);
        oa.setWorldTransform(randomPose());
        ob.setWorldTransform(randomPose());
        BulletReference ref;
        bullet.contactPairTest(&oa, &ob, ref);
        if (std::fabs(ref.nearest) < 1e-3f) continue; // touching: either answer is right
        const bool overlap =
            physics_detail::shapesOverlap(a, oa.getWorldTransform(), b, ob.getWorldTransform());
        EXPECT_EQ(overlap, ref.nearest < 0.f)
            << "case " << i << " kind " << kind << " distance " << ref.nearest;
        EXPECT_EQ(physics_detail::shapesOverlap(b, ob.getWorldTransform(), a, oa.getWorldTransform()),
                  overlap)
            << "case " << i << " the other way round";
        (ref.nearest < 0.f ? overlapping : apart)++;
    }
    EXPECT_GT(overlapping, 500);
    EXPECT_GT(apart, 500);
}

// ---------------------------------------------------------------- reports in a world

struct PlacedCase {
    const char* name;
    float triggerYaw; // degrees about y
    bool sphere;      // the visitor's collider
    Vector3 at;       // the visitor's position; the trigger is a 4x4x4 box at the origin
    float visitorYaw;
    bool entered;
};

void PrintTo(const PlacedCase& c, std::ostream* os) { *os << c.name; }

class TriggerPlacement : public PhysicsFixture, public ::testing::WithParamInterface<PlacedCase> {};

// Only true overlap counts: a visitor whose bounding box reaches into a turned trigger, or a sphere
// off a box's corner, stays outside.
TEST_P(TriggerPlacement, EntersExactlyWhenTheVolumesOverlap) {
    const auto& c = GetParam();
    auto& gate = box("Gate", {}, {4, 4, 4}, true);
    gate.transform().setRotation(Quaternion::euler(0, c.triggerYaw, 0));
    auto& gateLog = gate.add<Recorder>();
    auto& car = world.spawn("Car", c.at);
    car.transform().setRotation(Quaternion::euler(0, c.visitorYaw, 0));
    if (c.sphere)
        car.add<SphereCollider>().radius = 1.f;
    else
        car.add<BoxCollider>().size = {2, 2, 2};
    body(car, false, true);
    steps(2);
    EXPECT_EQ(gateLog.count("enter:Car"), c.entered ? 1 : 0);
    EXPECT_EQ(gateLog.count("exit:Car"), 0);
}

const float kDiagonal = 2.f * std::sqrt(2.f); // the turned trigger's corner along x

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerPlacement,
    ::testing::Values(
        PlacedCase{"box reaching in by a little", 0, false, {2.95f, 0, 0}, 0, true},
        PlacedCase{"box a little apart", 0, false, {3.05f, 0, 0}, 0, false},
        PlacedCase{"box at the turned trigger's corner", 45, false, {kDiagonal + 0.95f, 0, 0}, 0, true},
        PlacedCase{
            "box beside the turned trigger's edge, inside its bounds", 45, false, {2.6f, 0, 2.6f}, 0, false},
        PlacedCase{
            "turned box whose corner reaches in", 0, false, {2.f + std::sqrt(2.f) - 0.05f, 0, 0}, 45, true},
        PlacedCase{
            "turned box whose corner stops short", 0, false, {2.f + std::sqrt(2.f) + 0.05f, 0, 0}, 45, false},
        PlacedCase{"sphere touching a face from inside", 0, true, {2.9f, 0, 0}, 0, true},
        PlacedCase{"sphere off the corner, inside its bounds", 0, true, {2.8f, 2.8f, 2.8f}, 0, false},
        PlacedCase{"sphere reaching the corner", 0, true, {2.5f, 2.5f, 2.5f}, 0, true}));

TEST_F(PhysicsFixture, ATriggerHearsWhichPartOfACompoundBodyReachedIt) {
    auto& gate = box("Gate", {0, 0, 10}, {4, 4, 1}, true);
    auto& gateLog = gate.add<Recorder>();
    auto& car = world.spawn("Car", {0, 0, 0});
    body(car, false, true);
    auto& nose = world.spawn("Nose", {0, 0, 2}, &car.transform());
    nose.add<BoxCollider>();
    auto& tail = world.spawn("Tail", {0, 0, -2}, &car.transform());
    tail.add<BoxCollider>();
    auto& carLog = car.add<Recorder>();
    steps(1);
    car.transform().setPosition({0, 0, 7.5f}); // the nose spans 9 to 10, the gate 9.5 to 10.5
    steps(1);
    EXPECT_EQ(gateLog.count("enter:Nose"), 1);
    EXPECT_EQ(gateLog.count("enter:Tail"), 0);
    EXPECT_EQ(carLog.count("enter:Gate"), 1) << "the body's object hears its part's report";
    car.transform().setPosition({0, 0, 11.5f}); // the tail reaches in, the nose has gone through
    steps(1);
    EXPECT_EQ(gateLog.count("enter:Tail"), 1);
    EXPECT_EQ(gateLog.count("exit:Nose"), 1);
}

TEST_F(PhysicsFixture, OverlapSphereFindsOnlyThePartsOfABodyItReaches) {
    auto& car = world.spawn("Car", {0, 0, 0});
    body(car, false, true);
    world.spawn("Nose", {0, 0, 2}, &car.transform()).add<BoxCollider>();
    world.spawn("Tail", {0, 0, -2}, &car.transform()).add<BoxCollider>();
    car.transform().setRotation(Quaternion::euler(0, 90, 0)); // the nose turns to +x
    auto names = [](const std::vector<Collider*>& found) {
        std::string out;
        for (auto* c : found)
            out += c->gameObject().name() + " ";
        return out;
    };
    EXPECT_EQ(names(Physics::overlapSphere({3.4f, 0, 0}, 1.f)), "Nose ");
    EXPECT_EQ(names(Physics::overlapSphere({-3.4f, 0, 0}, 1.f)), "Tail ");
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 3.4f}, 1.f)), "");
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 2.f)), "Nose Tail ");
}

TEST_F(PhysicsFixture, ABodyAsleepInATriggerStaysInsideUntilItLeaves) {
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& zone = box("Zone", {0, 1, 0}, {6, 4, 6}, true);
    auto& zoneLog = zone.add<Recorder>();
    auto& crate = box("Crate", {0, 0.5f, 0});
    auto& rb = body(crate, true);
    int step = 0;
    while (!rb.isSleeping() && step < 600) {
        steps(1);
        ++step;
    }
    ASSERT_TRUE(rb.isSleeping()) << "the crate settles";
    const int stays = zoneLog.count("stay:Crate");
    steps(20);
    EXPECT_EQ(zoneLog.count("stay:Crate"), stays + 20) << "asleep, it is still inside";
    EXPECT_EQ(zoneLog.count("exit:Crate"), 0);
    crate.transform().setPosition({10, 0.5f, 0}); // placed: it wakes outside the zone
    steps(2);
    EXPECT_EQ(zoneLog.count("exit:Crate"), 1);
}

// Reports go only to components that take them; one that takes some of them gets those.
class TakesExitsOnly : public Behaviour {
public:
    int exits = 0;
    void onTriggerExit(Collider&) override { ++exits; }
};
class HitCounter : public Recorder {}; // takes them all through its base
class Deaf : public Behaviour {};

TEST_F(PhysicsFixture, ReportsReachEveryComponentThatTakesThemAndOnlyThose) {
    auto& gate = box("Gate", {0, 0, 10}, {4, 4, 1}, true);
    auto& exitsOnly = gate.add<TakesExitsOnly>();
    gate.add<Deaf>();
    auto& wall = box("Wall", {0, 0, 30}, {4, 4, 1});
    auto& wallLog = wall.add<HitCounter>();
    // A capsule has no exact test of its own: Bullet decides its trigger overlaps as before.
    auto& car = world.spawn("Car", {0, 0, 0});
    car.add<CapsuleCollider>();
    auto& rb = body(car);
    auto& carLog = car.add<HitCounter>();
    rb.setVelocity({0, 0, 20});
    steps(120);
    EXPECT_EQ(carLog.count("enter:Gate"), 1);
    EXPECT_EQ(carLog.count("exit:Gate"), 1);
    EXPECT_EQ(exitsOnly.exits, 1);
    EXPECT_EQ(wallLog.count("hit:Car"), 1);
    EXPECT_EQ(carLog.count("hit:Wall"), 1);
    ASSERT_FALSE(carLog.hits.empty());
    EXPECT_FALSE(carLog.hits[0].contacts.empty()) << "a contact still carries its points";
}

} // namespace

namespace {

// Who hears a collider's reports is worked out once and kept; a receiver added later, on the
// collider's object or on its body's object, hears the reports from then on.
TEST_F(PhysicsFixture, AReceiverAddedDuringAnOverlapHearsTheRestOfIt) {
    box("Gate", {0, 0, 0}, {4, 4, 4}, true);
    auto& car = world.spawn("Car", {0, 0, 0});
    body(car, false, true);
    auto& part = world.spawn("Part", {0, 0, 0}, &car.transform());
    part.add<BoxCollider>();
    steps(3); // inside, and nobody listens yet
    auto& partLog = part.add<Recorder>();
    steps(2);
    EXPECT_EQ(partLog.count("stay:Gate"), 2);
    auto& carLog = car.add<Recorder>();
    steps(2);
    EXPECT_EQ(carLog.count("stay:Gate"), 2) << "the body's object hears its part";
    car.transform().setPosition({0, 0, 8});
    steps(2);
    EXPECT_EQ(carLog.count("exit:Gate"), 1);
    EXPECT_EQ(partLog.count("exit:Gate"), 1);
}

} // namespace
