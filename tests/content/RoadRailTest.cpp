// The run's road holds a car at its rails: an enemy car riding alongside (it is moved, not pushed,
// so nothing stops it) squeezes a car that hugs the left rail, and the car stays on the road.
#include "content/scenes/Props.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/Layers.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Vector3;

// Moves its object across the road towards `x` at `speed` units a second, as the enemy's ride does.
struct Rider : engine::Behaviour {
    float x = 0.f, speed = 2.f;
    void fixedUpdate() override {
        auto p = transform().position();
        const float step = speed * engine::Time::fixedDeltaTime();
        p.x = p.x > x ? std::max(x, p.x - step) : std::min(x, p.x + step);
        transform().setPosition(p);
    }
};

TEST(RoadRail, AnEnemyRidingIntoACarAtTheRailDoesNotPushItThrough) {
    const float rail = -(content::props::kRoadWidth * 0.5f); // the rail's road-side face, about
    for (float reach : {0.6f, 1.2f}) {                       // how far the enemy leans over the car
        TestWorld world(1.0 / 60.0);
        game::layers::setUpCollisions();
        content::props::bareRoadPiece("Road", -50.f);
        auto& car = world.spawn("Car1(Clone)", {rail + 1.1f, 0.05f, 0.f}).tagged("Player");
        car.setLayer(game::layers::kPlayerCar);
        auto& body = car.add<engine::Rigidbody>();
        body.setMass(1200.f);
        body.setCenterOfMass({0.f, 0.3f, 0.f});
        auto& box = car.add<engine::BoxCollider>();
        box.size = {1.9f, 1.2f, 4.3f};
        box.center = {0.f, 0.6f, 0.f};

        auto& enemy = world.spawn("Boss", {rail + 4.f, 0.f, 1.f}).tagged("Enemy");
        auto& kinematic = enemy.add<engine::Rigidbody>();
        kinematic.setIsKinematic(true);
        kinematic.setUseGravity(false);
        auto& van = enemy.add<engine::BoxCollider>();
        van.size = {2.f, 2.1f, 5.f};
        van.center = {0.f, 1.05f, 0.f};
        // Its side comes `reach` over the car's near side.
        enemy.add<Rider>().x = rail + 1.1f + 0.95f + 1.f - reach;

        float least = 0.f;
        for (int f = 0; f < 240; ++f) {
            world.frames(1);
            least = std::min(least, car.transform().position().x);
        }
        EXPECT_GT(least, rail - 0.5f) << "reach " << reach << ": the car went through the rail";
        EXPECT_LT(car.transform().position().y, 3.f) << "reach " << reach;
    }
}

} // namespace
