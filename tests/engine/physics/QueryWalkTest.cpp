// Rays and sphere overlaps give the same answers whether they walk the objects of a small world or
// go through Bullet's tree in a crowded one: layers of every part of a body, triggers riding a
// body, the body a wheel ray skips, rays starting inside a box and shapes Bullet tests itself.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include "PhysicsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

constexpr auto Ignore = QueryTriggerInteraction::Ignore;
constexpr auto Collide = QueryTriggerInteraction::Collide;

struct QueryWalk : PhysicsFixture {
    GameObject* truck = nullptr;

    // A kinematic truck whose cab, bed and sensor sit on layers 0, 4 and 6, a trigger post, a ball
    // on layer 2 and a capsule pole ahead.
    void SetUp() override {
        truck = &world.spawn("Truck", {0, 0, 10});
        body(*truck, false, true);
        world.spawn("Cab", {0, 0, 8}, &truck->transform()).add<BoxCollider>();
        auto& bed = world.spawn("Bed", {0, 0, 12}, &truck->transform());
        bed.add<BoxCollider>();
        bed.setLayer(4);
        auto& sensor = world.spawn("Sensor", {0, 0, 16}, &truck->transform());
        auto& sc = sensor.add<BoxCollider>();
        sc.size = {2, 2, 2};
        sc.isTrigger = true;
        sensor.setLayer(6);
        box("Post", {5, 0, 10}, Vector3::one(), true);
        auto& ball = world.spawn("Ball", {-5, 0, 10});
        ball.add<SphereCollider>().radius = 1.f;
        ball.setLayer(2);
        world.spawn("Pole", {0, 0, 30}).add<CapsuleCollider>();
    }

    void crowd(int n) {
        for (int i = static_cast<int>(world.system<PhysicsWorld>().colliderCount()); i < n; ++i)
            box("Far", {float(i % 20) * 3.f, 500.f + float(i / 20) * 3.f, 0}, {1, 1, 1});
        steps(1);
    }

    static std::string nameOf(const RaycastHit& h) {
        return h.collider ? h.collider->gameObject().name() : "";
    }
};

TEST_F(QueryWalk, RaysFindTheSameHitsAmongFewOrManyObjects) {
    struct Ray {
        Vector3 from, dir;
        int mask;
        QueryTriggerInteraction triggers;
        const char* hit; // "" for none
        float distance;
    };
    const Ray rays[] = {
        {{0, 0, 0}, {0, 0, 1}, ~0, Ignore, "Cab", 7.5f},
        {{0, 0, 0}, {0, 0, 1}, 1 << 4, Ignore, "Bed", 11.5f},
        {{0, 0, 0}, {0, 0, 1}, 1 << 6, Collide, "Sensor", 15.f},
        {{0, 0, 0}, {0, 0, 1}, 1 << 6, Ignore, "", 0.f},
        {{0, 0, 0}, {0, 0, 1}, 1 << 0, Collide, "Cab", 7.5f},
        {{0, 0, 8}, {0, 0, 1}, ~0, Ignore, "Bed", 3.5f}, // starts inside the cab
        {{0, 0, 20}, {0, 0, 1}, ~0, Ignore, "Pole", 9.5f},
        {{5, 5, 10}, {0, -1, 0}, ~0, Collide, "Post", 4.5f},
        {{5, 5, 10}, {0, -1, 0}, ~0, Ignore, "", 0.f},
        {{-5, 5, 10}, {0, -1, 0}, 1 << 2, Ignore, "Ball", 4.f},
        {{-5, 5, 10}, {0, -1, 0}, 1 << 3, Ignore, "", 0.f},
    };
    std::vector<std::vector<std::string>> allHits;
    for (int n : {0, 400}) {
        crowd(n);
        for (const Ray& r : rays) {
            SCOPED_TRACE(testing::Message() << n << " objects, mask " << r.mask << " from z " << r.from.z);
            RaycastHit hit;
            const bool got = Physics::raycast(r.from, r.dir, hit, 100.f, r.mask, r.triggers);
            EXPECT_EQ(got ? nameOf(hit) : "", r.hit);
            if (got) {
                EXPECT_NEAR(hit.distance, r.distance, 1e-3f);
            }
        }
        std::vector<std::string> names;
        for (const RaycastHit& h : Physics::raycastAll({0, 0, 0}, {0, 0, 1}, 100.f, ~0, Collide))
            names.push_back(nameOf(h));
        allHits.push_back(names);

        // A wheel ray skips its own car's parts, never its triggers alone.
        auto& physics = world.system<PhysicsWorld>();
        RaycastHit wheel;
        ASSERT_TRUE(physics.castWheelRay({0, 0, 0}, {0, 0, 40}, nullptr, ~0, wheel));
        EXPECT_EQ(nameOf(wheel), "Cab");
        ASSERT_TRUE(physics.castWheelRay({0, 0, 0}, {0, 0, 40}, truck->getComponent<Rigidbody>(), ~0, wheel));
        EXPECT_EQ(nameOf(wheel), "Pole");
        EXPECT_NEAR(wheel.distance, 29.5f, 0.02f); // Bullet casts at capsules
    }
    EXPECT_EQ(allHits[0], (std::vector<std::string>{"Cab", "Bed", "Sensor", "Pole"}));
    EXPECT_EQ(allHits[1], allHits[0]);
}

TEST_F(QueryWalk, SpheresFindTheSameCollidersInTheSameOrderAmongFewOrManyObjects) {
    struct Sphere {
        Vector3 center;
        float radius;
        int mask;
        QueryTriggerInteraction triggers;
        std::vector<std::string> found; // in the order returned
    };
    const Sphere spheres[] = {
        {{0, 0, 10}, 2.6f, ~0, Ignore, {"Cab", "Bed"}},
        {{0, 0, 14}, 1.6f, ~0, Collide, {"Bed", "Sensor"}},
        {{0, 0, 14}, 1.6f, ~0, Ignore, {"Bed"}},
        {{0, 0, 14}, 1.6f, 1 << 6, Collide, {"Sensor"}},
        {{0, 0, 14}, 1.6f, 1 << 6, Ignore, {}},
        {{0, 0, 28.5f}, 1.2f, ~0, Ignore, {"Pole"}},
        {{-5, 0, 12}, 1.2f, 1 << 2, Ignore, {"Ball"}},
        {{-5, 0, 12}, 0.9f, 1 << 2, Ignore, {}},
        {{3, 0, 10}, 30.f, ~0, Collide, {"Cab", "Bed", "Sensor", "Post", "Ball", "Pole"}},
    };
    std::vector<std::vector<Collider*>> results[2];
    for (int pass = 0; pass < 2; ++pass) {
        crowd(pass ? 400 : 0);
        for (const Sphere& s : spheres) {
            SCOPED_TRACE(testing::Message() << (pass ? "crowded" : "few") << ", r " << s.radius << " at z "
                                            << s.center.z << ", mask " << s.mask);
            auto found = Physics::overlapSphere(s.center, s.radius, s.mask, s.triggers);
            std::vector<std::string> names;
            for (Collider* c : found)
                names.push_back(c->gameObject().name());
            EXPECT_EQ(names, s.found);
            results[pass].push_back(found);
        }
    }
    EXPECT_EQ(results[0], results[1]);
}

// A sphere takes a part as found as soon as it holds the part's centre: the centre must be the
// part's own, turned with its body, not the body's origin, and a part whose centre lies outside
// the sphere is still found by its faces.
TEST_F(QueryWalk, SpheresFindTurnedPartsByTheirOwnCentresAndFaces) {
    auto& van = world.spawn("Van", {40, 0, 0});
    van.transform().setRotation(Quaternion::euler(0, 90, 0));
    body(van, false, true);
    auto& load = world.spawn("Load", {}, &van.transform());
    load.transform().setLocalPosition({0, 0, 6}); // the world's (46, 0, 0)
    load.add<BoxCollider>();
    auto& drum = world.spawn("Drum", {}, &van.transform());
    drum.transform().setLocalPosition({0, 0, -6}); // (34, 0, 0)
    drum.add<SphereCollider>().radius = 0.5f;
    struct Case {
        Vector3 center;
        float radius;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {{46, 0, 0}, 0.2f, {"Load"}},        // holds the turned centre
        {{40, 0, 6}, 1.f, {}},               // where the part would be unturned
        {{40, 0, 0}, 1.f, {}},               // the body's origin, with no part there
        {{40, 0, 0}, 6.f, {"Load", "Drum"}}, // both at the rim, by a face and a side
        {{46, 0, 0.9f}, 0.45f, {"Load"}},    // a face within reach, the centre not
        {{46, 0, 0.9f}, 0.3f, {}},           // a face out of reach
        {{34, 0, 0.9f}, 0.45f, {"Drum"}},    // the drum's side
        {{34, 0, 0.9f}, 0.35f, {}},
        {{34, 0, 1.2f}, 0.65f, {}}, // the drum's centre just past the rim, its side too
    };
    for (int n : {0, 400}) {
        crowd(n);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << n << " objects, r " << c.radius << " at " << c.center.x << ", " << c.center.z);
            std::vector<std::string> names;
            for (Collider* found : Physics::overlapSphere(c.center, c.radius, ~0, Ignore))
                names.push_back(found->gameObject().name());
            EXPECT_EQ(names, c.found);
        }
    }
}

TEST_F(QueryWalk, QueriesSeeALayerChangedSinceTheLastStep) {
    steps(1);
    world.find("Bed")->setLayer(7);
    world.find("Ball")->setLayer(7);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, 1 << 7, Ignore));
    EXPECT_EQ(nameOf(hit), "Bed");
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, 1 << 4, Ignore));
    auto found = Physics::overlapSphere({-2.5f, 0, 11}, 3.f, 1 << 7, Ignore);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->gameObject().name(), "Bed");
    EXPECT_EQ(found[1]->gameObject().name(), "Ball");
    EXPECT_TRUE(Physics::overlapSphere({-2.5f, 0, 11}, 3.f, 1 << 2 | 1 << 4, Ignore).empty());
}

// The walks list the objects of each mask once and keep the lists while only boxes move: every
// move to another layer, of scenery, of a body's part or of a trigger riding it, and with no step
// between, must show in the next query, whatever masks were asked before. More masks are asked
// than the walks keep lists for.
TEST_F(QueryWalk, EveryMaskFollowsLayerChangesMadeBetweenQueries) {
    steps(1);
    // Along the ray from the origin, nearest first, then the rest; all lie inside the sphere.
    const std::vector<std::string> alongRay = {"Cab", "Bed", "Sensor", "Pole"};
    const std::vector<std::string> bySerial = {"Cab", "Bed", "Sensor", "Post", "Ball", "Pole"};
    const int masks[] = {1 << 0,          1 << 2,          1 << 4, 1 << 6, 1 << 7, 1 << 2 | 1 << 4,
                         1 << 0 | 1 << 7, 1 << 4 | 1 << 6, ~0,     ~1,     1 << 9};
    struct Change {
        const char* object;
        int layer;
    };
    const Change changes[] = {
        {"Ball", 7},   // scenery
        {"Bed", 7},    // a part of the truck's body
        {"Sensor", 2}, // a trigger riding the truck
        {"Cab", 4},    // the truck's other part: its body is on layers 4 and 7 now
        {"Ball", 2},   // and back
        {"Post", 9},
    };
    auto expected = [&](const std::vector<std::string>& order, int mask, QueryTriggerInteraction t) {
        std::vector<std::string> names;
        for (const std::string& n : order) {
            GameObject* go = world.find(n);
            const bool trigger = n == "Sensor" || n == "Post";
            if ((mask & (1 << go->layer())) && !(trigger && t == Ignore)) names.push_back(n);
        }
        return names;
    };
    auto check = [&](const char* after) {
        for (QueryTriggerInteraction t : {Ignore, Collide})
            for (int mask : masks) {
                SCOPED_TRACE(testing::Message() << "after " << after << ", mask " << mask
                                                << (t == Ignore ? ", triggers ignored" : ""));
                std::vector<std::string> found;
                for (Collider* c : Physics::overlapSphere({3, 0, 10}, 30.f, mask, t))
                    found.push_back(c->gameObject().name());
                EXPECT_EQ(found, expected(bySerial, mask, t));
                std::vector<std::string> hits;
                for (const RaycastHit& h : Physics::raycastAll({0, 0, 0}, {0, 0, 1}, 100.f, mask, t))
                    hits.push_back(nameOf(h));
                EXPECT_EQ(hits, expected(alongRay, mask, t));
                const auto nearest = expected(alongRay, mask, t);
                RaycastHit hit;
                const bool got = Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, mask, t);
                EXPECT_EQ(got ? nameOf(hit) : "", nearest.empty() ? "" : nearest.front());
            }
    };
    check("nothing");
    for (const Change& c : changes) {
        world.find(c.object)->setLayer(c.layer);
        check(c.object);
    }
    steps(1);
    check("a step");
}

TEST_F(QueryWalk, AnOverlapIntoABufferEmptiesItAndKeepsItsStorage) {
    std::vector<Collider*> buffer(8, nullptr);
    const Collider* const* storage = buffer.data();
    EXPECT_EQ(Physics::overlapSphereNonAlloc({3, 0, 10}, 30.f, buffer, ~0, Collide), 6u);
    EXPECT_EQ(buffer, Physics::overlapSphere({3, 0, 10}, 30.f, ~0, Collide));
    EXPECT_EQ(Physics::overlapSphereNonAlloc({-5, 0, 12}, 1.2f, buffer, 1 << 2), 1u);
    ASSERT_EQ(buffer.size(), 1u);
    EXPECT_EQ(buffer[0]->gameObject().name(), "Ball");
    EXPECT_EQ(buffer.data(), storage) << "no new storage while the finds fit";
    EXPECT_EQ(Physics::overlapSphereNonAlloc({-5, 0, 12}, 1.2f, buffer, 1 << 3), 0u);
    EXPECT_TRUE(buffer.empty());
    buffer.push_back(nullptr);
    EXPECT_EQ(Physics::overlapSphereNonAlloc({0, 0, 10}, 0.f, buffer), 0u);
    EXPECT_TRUE(buffer.empty()) << "a sphere of no size finds nothing and leaves nothing behind";
}

} // namespace

namespace {

// Every kind of change between queries: the walks keep their own copy of the objects' boxes, so
// a change they missed would show here as an old hit or a miss.
TEST_F(PhysicsFixture, QueriesFollowEveryChangeOfTheWorld) {
    auto& wall = box("Wall", {0, 0, 5});
    auto& cart = box("Cart", {0, 0, 20});
    body(cart, false, true);
    auto nearest = [](QueryTriggerInteraction t = QueryTriggerInteraction::Ignore) {
        RaycastHit hit;
        if (!Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, ~0, t)) return std::string("none");
        return hit.collider->gameObject().name() + "@" + std::to_string(int(std::lround(hit.distance * 10)));
    };
    auto around = [](float z) { return Physics::overlapSphere({0, 0, z}, 0.8f).size(); };
    EXPECT_EQ(nearest(), "Wall@45");
    wall.transform().setPosition({0, 0, 8});
    steps(1);
    EXPECT_EQ(nearest(), "Wall@75");
    EXPECT_EQ(around(5), 0u);
    EXPECT_EQ(around(8.5f), 1u);
    wall.getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(nearest(), "Cart@195");
    cart.transform().setPosition({0, 0, 12});
    steps(1);
    EXPECT_EQ(nearest(), "Cart@115");
    EXPECT_EQ(around(12), 1u);
    wall.getComponent<BoxCollider>()->setEnabled(true);
    EXPECT_EQ(nearest(), "Wall@75");
    wall.getComponent<BoxCollider>()->isTrigger = true;
    steps(1);
    EXPECT_EQ(nearest(), "Cart@115");
    EXPECT_EQ(nearest(QueryTriggerInteraction::Collide), "Wall@75");
    cart.setActive(false);
    EXPECT_EQ(nearest(), "none");
    EXPECT_EQ(around(12), 0u);
    auto& late = box("Late", {0, 0, 3});
    EXPECT_EQ(nearest(), "Late@25");
    world.destroy(&late);
    world.advance(0.1);
    EXPECT_EQ(nearest(), "none");
}

} // namespace
