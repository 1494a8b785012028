/*
 * Lets a test build a scene in a few calls, step it by hand and read back what the objects heard.
 * A test spawns boxes, gives bodies to those that should move, adds a Recorder where it wants to
 * listen, calls steps and compares the recorded strings. It all acts on the fixture's own
 * TestWorld, and gtest builds a new fixture for each test, so no scene carries over.
 */
#pragma once
// What the physics tests share: a recorder of every report and a world with boxes and bodies.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

// Writes every physics report it gets as "enter:Other", "stay:Other", "exit:Other" (triggers) or
// "hit:Other", "touch:Other", "leave:Other" (contacts).
class Recorder : public Behaviour {
public:
    std::vector<std::string> events;
    std::vector<Collision> hits;
    // Runs inside the enter report, after the event is stored, so a test can change the world in
    // the middle of delivery.
    std::function<void(Collider&)> onEnter;

    void onTriggerEnter(Collider& c) override {
        events.push_back("enter:" + c.gameObject().name());
        if (onEnter) onEnter(c);
    }
    void onTriggerStay(Collider& c) override { events.push_back("stay:" + c.gameObject().name()); }
    void onTriggerExit(Collider& c) override { events.push_back("exit:" + c.gameObject().name()); }
    void onCollisionEnter(const Collision& c) override {
        events.push_back("hit:" + c.gameObject().name());
        hits.push_back(c);
    }
    void onCollisionStay(const Collision& c) override { events.push_back("touch:" + c.gameObject().name()); }
    void onCollisionExit(const Collision& c) override { events.push_back("leave:" + c.gameObject().name()); }

    int count(const std::string& e) const { return int(std::count(events.begin(), events.end(), e)); }
};

struct PhysicsFixture : ::testing::Test {
    TestWorld world;

    GameObject& box(std::string name, Vector3 pos, Vector3 size = Vector3::one(), bool trigger = false) {
        auto& go = world.spawn(std::move(name), pos);
        auto& c = go.add<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return go;
    }
    Rigidbody& body(GameObject& go, bool gravity = false, bool kinematic = false) {
        auto& rb = go.add<Rigidbody>();
        rb.setUseGravity(gravity);
        rb.setIsKinematic(kinematic);
        return rb;
    }
    // Steps the physics directly, without the frame loop, at 0.02 seconds a step, so steps(50) is
    // one second.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            world.system<PhysicsWorld>().physicsStep(0.02f);
    }
};

} // namespace physics_test
