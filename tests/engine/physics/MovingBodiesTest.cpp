// What moves on the road every step (rounds, searchlights riding a body, parts turned on their
// body, kinematic cars) is boxed anew for the step; reports and queries must follow the shapes
// themselves, never a box from an earlier step.
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include "PhysicsFixture.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace physics_test;

namespace {

struct Mover {
    const char* name;
    float reach; // how far from the target's centre along x the two shapes still overlap
    // Builds the mover and the target around `o` (the target's recorder is returned); `place`
    // puts the mover's shape at an x from there.
    std::function<Recorder&(PhysicsFixture&, Vector3 o, std::function<void(float)>& place)> build;
};

GameObject& kinematicBox(PhysicsFixture& f, const char* name, Vector3 at, Vector3 size) {
    auto& go = f.box(name, at, size);
    f.body(go, false, true);
    return go;
}

// A box collider on a new child object of `parent`.
GameObject& part(PhysicsFixture& f, const char* name, GameObject& parent, Vector3 local, bool trigger) {
    auto& go = f.world.spawn(name, {}, &parent.transform());
    go.transform().setLocalPosition(local);
    auto& c = go.add<BoxCollider>();
    c.isTrigger = trigger;
    return go;
}

const Mover kMovers[] = {
    {"a round (a trigger without a body) fired past a car", 1.2f,
     [](PhysicsFixture& f, Vector3 o, std::function<void(float)>& place) -> Recorder& {
         auto& car = kinematicBox(f, "Car", o, {2, 2, 2});
         auto& round = f.world.spawn("Round", o);
         auto& ball = round.add<SphereCollider>();
         ball.radius = 0.2f;
         ball.isTrigger = true;
         place = [&round, o](float x) { round.transform().setPosition(o + Vector3{x, 0, 0}); };
         return car.add<Recorder>();
     }},
    {"a turned trigger box moved past a car", 1.f + std::sqrt(0.5f),
     [](PhysicsFixture& f, Vector3 o, std::function<void(float)>& place) -> Recorder& {
         auto& car = kinematicBox(f, "Car", o, {2, 2, 2});
         auto& zone = f.box("Zone", o, {1, 1, 1}, true);
         zone.transform().setRotation(Quaternion::euler(0, 45, 0));
         place = [&zone, o](float x) { zone.transform().setPosition(o + Vector3{x, 0, 0}); };
         return car.add<Recorder>();
     }},
    {"a searchlight's trigger riding a body of its own past a post", 1.5f,
     [](PhysicsFixture& f, Vector3 o, std::function<void(float)>& place) -> Recorder& {
         auto& post = f.box("Post", o, {2, 2, 2});
         auto& mark = f.world.spawn("Mark", o);
         f.body(mark, false, true);
         part(f, "Pool", mark, {0, 0, 3}, true); // off the body's origin
         place = [&mark, o](float x) { mark.transform().setPosition(o + Vector3{x, 0, -3}); };
         return post.add<Recorder>();
     }},
    {"a bumper moved on its standing body through a gate", 1.5f,
     [](PhysicsFixture& f, Vector3 o, std::function<void(float)>& place) -> Recorder& {
         auto& gate = f.box("Gate", o, {2, 2, 2}, true);
         auto& car = f.world.spawn("Car", o + Vector3{0, 0, -10});
         f.body(car, false, true);
         part(f, "Cab", car, {}, false);
         auto& bumper = part(f, "Bumper", car, {-6, 0, 10}, false);
         place = [&bumper](float x) { bumper.transform().setLocalPosition({x, 0, 10}); };
         return gate.add<Recorder>();
     }},
};

} // namespace

TEST_F(PhysicsFixture, EveryKindOfMoverIsReportedExactlyWhileItsShapeOverlaps) {
    float road = 0; // each mover on a road of its own
    for (const Mover& m : kMovers) {
        SCOPED_TRACE(m.name);
        road += 50;
        std::function<void(float)> place;
        Recorder& log = m.build(*this, {road, 0, 0}, place);
        place(-6.f);
        steps(2);
        ASSERT_TRUE(log.events.empty());
        // Through and out the other side in short steps, so the loose tree boxes keep meeting
        // well before and after the shapes do; then back in with one long jump.
        bool inside = false;
        for (int i = 0; i <= 80; ++i) {
            const float x = -4.05f + 0.1f * float(i);
            place(x);
            log.events.clear();
            steps(1);
            const bool now = std::fabs(x) < m.reach;
            ASSERT_EQ(log.events.size(), now || inside ? 1u : 0u) << "at x " << x;
            const std::string e = log.events.empty() ? "" : log.events[0];
            EXPECT_EQ(e.substr(0, e.find(':')), now ? (inside ? "stay" : "enter") : (inside ? "exit" : ""))
                << "at x " << x;
            inside = now;
        }
        place(0.05f);
        log.events.clear();
        steps(1);
        ASSERT_EQ(log.events.size(), 1u);
        EXPECT_EQ(log.events[0].substr(0, 6), "enter:");
    }
}

// Rays and sphere overlaps between steps search the boxes of the last step: a car driven by its
// transform is found where it stood at that step, however far it went.
TEST_F(PhysicsFixture, AKinematicCarDrivenByItsTransformIsFoundWhereItStoodAtTheStep) {
    float road = 0;
    for (float stride : {0.3f, 4.f, 15.f}) { // within its loose box, past it, and placed
        SCOPED_TRACE(stride);
        road += 50;
        auto& car = kinematicBox(*this, "Car", {road, 0, 0}, {2, 1, 4});
        steps(1);
        for (int i = 1; i <= 6; ++i) {
            const float z = stride * float(i);
            car.transform().setPosition({road, 0, z});
            EXPECT_TRUE(Physics::raycast({road, 5, z - stride}, {0, -1, 0}, 10.f)) << "before the step";
            steps(1);
            RaycastHit hit;
            ASSERT_TRUE(Physics::raycast({road, 5, z + 1.5f}, {0, -1, 0}, hit, 10.f)) << "at z " << z;
            EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
            EXPECT_EQ(Physics::overlapSphere({road, 0, z - 2.4f}, 0.5f).size(), 1u);
            if (stride >= 4.f) {
                EXPECT_FALSE(Physics::raycast({road, 5, z - stride}, {0, -1, 0}, 10.f));
            }
        }
    }
}

// A NaN or infinite placement or turn never reaches Bullet, whatever carries the collider: the
// shape stays where it last stood (and is found there), and a good placement afterwards counts.
TEST_F(PhysicsFixture, AnObjectPlacedOrTurnedNonFinitelyKeepsItsLastGoodPose) {
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    struct Bad {
        const char* name;
        Vector3 at;
        Quaternion turn;
    };
    const Bad bads[] = {{"at NaN", {nan, 0, 0}, Quaternion::identity()},
                        {"at infinity", {0, 0, inf}, Quaternion::identity()},
                        {"turned by NaN", {0, 0, 0}, Quaternion::raw(nan, 0, 0, 1)}};
    float road = 0;
    for (int carrier = 0; carrier < 3; ++carrier) // scenery, a kinematic body, a dynamic body
        for (const Bad& bad : bads) {
            SCOPED_TRACE(std::string(bad.name) + " carrier " + std::to_string(carrier));
            road += 50;
            logging::clear();
            auto& go = box("Crate", {road, 0, 0});
            if (carrier > 0) body(go, false, carrier == 1);
            steps(1);
            go.transform().setPositionAndRotation(Vector3{road, 0, 0} + bad.at, bad.turn);
            steps(2);
            EXPECT_TRUE(logging::contains("non-finite position"));
            EXPECT_TRUE(Physics::raycast({road, 5, 0}, {0, -1, 0}, 10.f)) << "where it last stood";
            go.transform().setPositionAndRotation({road, 0, 20}, Quaternion::identity());
            steps(1);
            EXPECT_TRUE(Physics::raycast({road, 5, 20}, {0, -1, 0}, 10.f)) << "placed well again";
            EXPECT_FALSE(Physics::raycast({road, 5, 0}, {0, -1, 0}, 10.f));
        }
}

// Cars and crates stand on raised boxes, so each is built of parts. A pair of them whose boxes
// stand apart is passed over in the step; a car that backs off a crate it touched must still
// leave it that very step, never touch it from where it was, and hit it again when it comes back.
TEST_F(PhysicsFixture, ARaisedCarBackingOffACrateLeavesItAtOnceAndHitsItAgain) {
    struct Drive {
        const char* name;
        bool settled;            // the crate has fallen asleep before the car comes
        std::vector<float> gaps; // from the car's front to the crate, step by step
    };
    const Drive drives[] = {
        {"backing off a little", false, {1.f, 0.6f, 0.2f, -0.1f, -0.15f, 0.1f, 0.15f, 0.2f, -0.1f, 0.1f}},
        {"backing off a little from a settled crate", true, {0.6f, 0.2f, -0.1f, 0.1f, 0.15f, -0.05f, 0.1f}},
        {"backing far off and back", false, {0.5f, -0.1f, 0.8f, 2.f, 0.3f, -0.2f, 0.05f}},
    };
    float road = 0;
    for (const Drive& d : drives) {
        SCOPED_TRACE(d.name);
        road += 50;
        auto& crate = box("Crate", {road, 0, 0}, {2, 2, 2});
        crate.getComponent<BoxCollider>()->center = {0, 1, 0};
        body(crate).setConstraints(RigidbodyConstraints::FreezeAll);
        Recorder& log = crate.add<Recorder>();
        auto& car = box("Car", {road - 2.f - d.gaps[0], 0, 0}, {2, 2, 2});
        car.getComponent<BoxCollider>()->center = {0, 1, 0};
        body(car, false, true);
        steps(d.settled ? 150 : 1);
        log.events.clear();
        bool touching = false, pairedApart = false;
        for (float gap : d.gaps) {
            car.transform().setPosition({road - 2.f - gap, 0, 0});
            log.events.clear();
            steps(1);
            const bool now = gap < 0.f;
            const char* expected =
                now ? (touching ? "touch:Car" : "hit:Car") : (touching ? "leave:Car" : nullptr);
            if (expected) {
                EXPECT_EQ(log.events, std::vector<std::string>{expected}) << "at gap " << gap;
            } else {
                EXPECT_TRUE(log.events.empty()) << "at gap " << gap;
            }
            if (!now && world.system<PhysicsWorld>().bulletWorld()->getPairCache()->getNumOverlappingPairs())
                pairedApart = true;
            touching = now;
        }
        EXPECT_TRUE(pairedApart) << "the broadphase kept them paired while they stood apart";
        car.setActive(false); // so the next drive counts only its own pair
        crate.setActive(false);
    }
}
