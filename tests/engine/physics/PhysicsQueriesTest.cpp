/*
 * Casts rays and overlap spheres into small hand-placed scenes and checks which collider comes
 * back and at what distance. Apart from the crowd test, the queries run straight after the scene
 * is built or changed, with no physics step between, so they have to take in new, moved or
 * disabled colliders by themselves. Expected distances follow from box centres and half sizes,
 * while layers and trigger flags decide what a query may see.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

#include "PhysicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace engine;
using physics_test::PhysicsFixture;
using physics_test::Recorder;

namespace {

// ---------------------------------------------------------------- queries

TEST_F(PhysicsFixture, RaycastReturnsTheNearestHitOnTheMaskedLayers) {
    auto& near = box("Near", {0, 0, 10}, {2, 2, 2});
    near.setLayer(3);
    auto& far = box("Far", {0, 0, 20}, {2, 2, 2});
    far.setLayer(5);
    box("Ghost", {0, 0, 5}, {2, 2, 2}, true); // trigger, on layer 0

    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        const char* hit;
        float distance;
    };
    // The ray starts at z 0, so a distance is the box centre less its half depth: Near 10 - 1 = 9,
    // Far 20 - 1 = 19, Ghost 5 - 1 = 4. With only bit 5 set, Near on layer 3 no longer hides Far.
    const Case cases[] = {
        {~0, QueryTriggerInteraction::Ignore, "Near", 9.f},
        {1 << 5, QueryTriggerInteraction::Ignore, "Far", 19.f},
        {1 << 3 | 1 << 5, QueryTriggerInteraction::Ignore, "Near", 9.f},
        {1 << 7, QueryTriggerInteraction::Ignore, nullptr, 0.f},
        {~0, QueryTriggerInteraction::Collide, "Ghost", 4.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        RaycastHit hit;
        bool got = Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, c.mask, c.triggers);
        ASSERT_EQ(got, c.hit != nullptr);
        if (!c.hit) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    }
    // Too short to reach, and a ray that starts inside a box does not see it.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 8.5f));
    // From z 10, the middle of Near, the ray leaves through the far side without a hit and goes on
    // to Far.
    RaycastHit inside;
    ASSERT_TRUE(Physics::raycast({0, 0, 10}, {0, 0, 1}, inside, 100.f));
    EXPECT_EQ(inside.collider->gameObject().name(), "Far");
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0}, 100.f)); // no direction
}

TEST_F(PhysicsFixture, RaysFindTheSameHitsAmongFewOrManyObjects) {
    auto& road = box("Road", {0, -0.5f, 900}, {40, 1, 2000});
    auto& near = box("Near", {0, 1, 10}, {2, 2, 2});
    near.setLayer(3);
    auto& ghost = box("Ghost", {0, 1, 5}, {2, 2, 2}, true);
    auto& van = box("Van", {3, 1, 30}, {2, 2, 4});
    body(van, false, true);
    struct Ray {
        Vector3 from, dir;
        int mask;
        QueryTriggerInteraction triggers;
        const GameObject* hit;
        float distance;
    };
    // The van's roof is at y 1 + 1 = 2, 3 below the ray's start at y 5. The slanted road ray drops
    // 0.4, and its slant lengthens that by less than the tolerance.
    const Ray rays[] = {
        {{0, 1, 0}, {0, 0, 1}, ~0, QueryTriggerInteraction::Ignore, &near, 9.f},
        {{0, 1, 0}, {0, 0, 1}, ~0, QueryTriggerInteraction::Collide, &ghost, 4.f},
        {{0, 1, 0}, {0, 0, 1}, 1 << 7, QueryTriggerInteraction::Ignore, nullptr, 0.f},
        {{3, 5, 30}, {0, -1, 0}, ~0, QueryTriggerInteraction::Ignore, &van, 3.f},
        {{5, 0.4f, 200}, {0.01f, -1, 0.01f}, ~0, QueryTriggerInteraction::Ignore, &road, 0.4f},
    };
    // Past a few hundred objects the queries go through Bullet's tree again.
    for (int crowd : {0, 400}) {
        // Counting from the colliders already there tops the world up to the crowd size: a count
        // of 4 adds 396 boxes, not 400. They stand at y 500 and higher, beyond these 100 unit
        // rays, so the expected hits stay the same.
        for (int i = static_cast<int>(world.system<PhysicsWorld>().colliderCount()); crowd && i < crowd; ++i)
            box("Far", {float(i % 20) * 3.f, 500.f + float(i / 20) * 3.f, 0}, {1, 1, 1});
        steps(1);
        for (const Ray& r : rays) {
            SCOPED_TRACE(testing::Message() << crowd << " objects, ray from " << r.from.z);
            RaycastHit hit;
            const bool got = Physics::raycast(r.from, r.dir, hit, 100.f, r.mask, r.triggers);
            ASSERT_EQ(got, r.hit != nullptr);
            if (!r.hit) continue;
            // Compares the objects themselves, since the crowd boxes share one name.
            EXPECT_EQ(&hit.collider->gameObject(), r.hit);
            EXPECT_NEAR(hit.distance, r.distance, 1e-3f);
        }
    }
}

TEST_F(PhysicsFixture, SlantedRaysHitALongRoadEverywhere) {
    // Wheel rays of a tilted car against a road piece 2000 units long.
    auto& road = box("Road", {0, -0.5f, 900}, {40, 1, 2000});
    int misses = 0;
    // The starts cover x -15 to 15 and z 0 to 1393, well within the road's x -20 to 20 and z -100
    // to 1900. The highest start is 0.52 above the surface, so a 0.7 ray reaches it even when
    // slanted.
    for (int i = 0; i < 200; ++i) {
        Vector3 from{-15.f + float(i % 31), 0.4f + float(i % 7) * 0.02f, float(i) * 7.f};
        Vector3 dir{float(i % 5 - 2) * 0.01f, -1.f, float(i % 3 - 1) * 0.01f};
        RaycastHit hit;
        if (!Physics::raycast(from, dir, hit, 0.7f) || hit.collider != road.getComponent<Collider>())
            ++misses;
        else
            EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
    }
    EXPECT_EQ(misses, 0);
}

TEST_F(PhysicsFixture, RaycastFindsEachColliderOfACompoundBody) {
    auto& truck = world.spawn("Truck", {0, 0, 10});
    body(truck);
    // A spawn position is in world space even under a parent: the bed at z 12 below a truck at z
    // 10 is met at 11.5.
    auto& cab = world.spawn("Cab", {0, 0, 8}, &truck.transform());
    cab.add<BoxCollider>();
    auto& bed = world.spawn("Bed", {0, 0, 12}, &truck.transform());
    bed.add<BoxCollider>();
    bed.setLayer(4);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f));
    EXPECT_EQ(hit.collider->gameObject().name(), "Cab");
    EXPECT_EQ(hit.rigidbody(), truck.getComponent<Rigidbody>());
    // The mask is checked against the layer of each part, so the cab is passed over although it
    // shares its body with the bed.
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, 1 << 4));
    EXPECT_EQ(hit.collider->gameObject().name(), "Bed");
    EXPECT_NEAR(hit.distance, 11.5f, 1e-3f);
    auto all = Physics::raycastAll({0, 0, 0}, {0, 0, 1}, 100.f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_LT(all[0].distance, all[1].distance);
}

TEST_F(PhysicsFixture, OverlapSphereFindsExactlyTheOverlappingColliders) {
    box("Inside", {0, 0, 0});
    box("Touching", {2.45f, 0, 0});    // near face at 1.95, radius 2
    box("JustOutside", {2.55f, 0, 0}); // near face at 2.05
    box("Corner", {1.9f, 1.9f, 0});    // box corner at (1.4, 1.4): 1.98 away
    box("CornerOut", {2.f, 2.f, 0});   // corner at (1.5, 1.5): 2.12 away
    auto& ball = world.spawn("Ball", {0, -2.9f, 0});
    ball.add<SphereCollider>().radius = 1.f; // 1.9 away
    auto& pole = world.spawn("Pole", {0, 0, -3.4f});
    pole.add<CapsuleCollider>().radius = 1.5f; // 1.9 away
    auto& other = box("OtherLayer", {0, 0.5f, 0});
    other.setLayer(9);
    box("Trigger", {0, 0, 0}, Vector3::one(), true);

    // Sorts the names so that the checks don't depend on the order in which the query finds
    // colliders.
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (auto* c : found)
            out.push_back(c->gameObject().name());
        std::sort(out.begin(), out.end());
        return out;
    };
    // The mask has every bit but 9. Trigger sits at the centre and is still absent from the
    // expected names, because triggers are skipped unless asked for.
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 2.f, ~(1 << 9))),
              (std::vector<std::string>{"Ball", "Corner", "Inside", "Pole", "Touching"}));
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 2.f, 1 << 9)), std::vector<std::string>{"OtherLayer"});
    auto withTriggers = names(Physics::overlapSphere({0, 0, 0}, 0.5f, ~0, QueryTriggerInteraction::Collide));
    EXPECT_EQ(withTriggers, (std::vector<std::string>{"Inside", "OtherLayer", "Trigger"}));
    // A zero radius finds nothing, even though the centre lies inside several boxes.
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, 0.f).empty());
}

TEST_F(PhysicsFixture, QueriesSeeObjectsCreatedThisFrameAndForgetDisabledOnes) {
    auto& wall = box("Wall", {0, 0, 5});
    EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 10.f));
    // No step runs between this and the next ray, so the query itself has to notice the change.
    wall.getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 10.f));
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 5}, 1.f).empty());
}

TEST_F(PhysicsFixture, MeshColliderIsSolidGround) {
    auto& road = world.spawn("Road", {0, 0, 0});
    auto& mesh = road.add<MeshCollider>();
    // Two triangles share the diagonal from corner 0 to corner 2. Both are wound so that the cross
    // product of their edges points up, toward the side the ray and the crate come from.
    mesh.setMesh({{{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2}});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({3, 5, 3}, {0, -1, 0}, hit, 20.f));
    EXPECT_NEAR(hit.distance, 5.f, 1e-3f);
    EXPECT_EQ(hit.collider, &mesh);
    auto& crate = box("Crate", {0, 2, 0});
    body(crate, true);
    steps(100);
    // Half the crate's height above the surface at y 0.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

} // namespace
