// A small trigger that flies farther than its own size every step, as an enemy round does, hears
// every body on exactly the steps its sphere overlaps it: going on, turning back and veering off,
// and with the bodies it reaches asleep when it sets out.
#include "engine/physics/SphereCollider.h"

#include "PhysicsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace engine;
using physics_test::PhysicsFixture;
using physics_test::Recorder;

namespace {

constexpr float kRadius = 0.15f;

// Sphere against an unturned box, touching counts.
bool overlaps(Vector3 centre, Vector3 boxCentre, Vector3 half) {
    const Vector3 d = centre - boxCentre;
    const Vector3 out = d - Vector3{std::clamp(d.x, -half.x, half.x), std::clamp(d.y, -half.y, half.y),
                                    std::clamp(d.z, -half.z, half.z)};
    return dot(out, out) <= kRadius * kRadius;
}

TEST_F(PhysicsFixture, AFastSmallTriggerHearsEveryBodyOnTheStepsItOverlapsIt) {
    struct Target {
        std::string name;
        Vector3 at, size;
        bool kinematic;
    };
    // Every place the path passes stays clear of a mere touch by a few hundredths.
    const std::vector<Target> targets = {
        {"Near", {0.f, 0.f, 3.f}, {1.f, 1.f, 1.f}, false},
        {"Thin", {0.f, 0.f, 6.1f}, {2.f, 1.f, 0.4f}, true}, // thinner than a step: one step inside
        {"Far", {0.f, 0.f, 11.f}, {1.f, 1.f, 2.f}, false},
        {"Aside", {1.2f, 0.f, 8.f}, {1.f, 1.f, 1.f}, false},
    };
    std::vector<Rigidbody*> dynamic;
    for (const auto& t : targets) {
        auto& rb = body(box(t.name, t.at, t.size), false, t.kinematic);
        if (!t.kinematic) dynamic.push_back(&rb);
    }
    auto& round = world.spawn("Round");
    auto& sphere = round.add<SphereCollider>();
    sphere.radius = kRadius;
    sphere.isTrigger = true;
    auto& log = round.add<Recorder>();
    steps(150);
    for (const Rigidbody* rb : dynamic)
        ASSERT_TRUE(rb->isSleeping()) << "the bodies rest before the round sets out";
    ASSERT_TRUE(log.events.empty());

    // Ahead, back again, then off to the side.
    struct Leg {
        Vector3 step;
        int steps;
    };
    const Leg legs[] = {{{0.f, 0.f, 0.8f}, 16}, {{0.f, 0.f, -0.7f}, 9}, {{0.3f, 0.f, 0.45f}, 6}};
    std::set<std::string> inside, entered;
    int n = 0;
    for (const Leg& leg : legs)
        for (int i = 0; i < leg.steps; ++i, ++n) {
            const Vector3 at = round.transform().position() + leg.step;
            round.transform().setPosition(at);
            steps(1);
            std::set<std::string> now;
            for (const auto& t : targets)
                if (overlaps(at, t.at, t.size * 0.5f)) now.insert(t.name);
            std::vector<std::string> expected;
            for (const auto& name : now)
                expected.push_back((inside.count(name) ? "stay:" : "enter:") + name);
            for (const auto& name : inside)
                if (!now.count(name)) expected.push_back("exit:" + name);
            std::sort(expected.begin(), expected.end());
            std::sort(log.events.begin(), log.events.end());
            EXPECT_EQ(log.events, expected) << "step " << n << " at " << at.x << ", " << at.z;
            log.events.clear();
            inside = now;
            entered.insert(now.begin(), now.end());
        }
    EXPECT_EQ(entered.size(), targets.size()) << "the path reaches every body";
}

} // namespace
