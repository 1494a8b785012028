/*
 * Takes one component through its whole life: woken as it is added, started once, updated each
 * frame, called by name through sendMessage, and gone after the frame that follows destroy().
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct Counter : Behaviour {
    int awakes = 0, starts = 0, updates = 0, fixed = 0;
    void awake() override { ++awakes; }
    void start() override { ++starts; }
    void update() override { ++updates; }
    void fixedUpdate() override { ++fixed; }
    void Bump() { ++updates; }
    static void describe(Operations<Counter>& ops) {
        ops.field("updates", &Counter::updates);
        ops.operation("Bump", &Counter::Bump);
    }
};
} // namespace

TEST(CoreSmoke, ComponentRunsItsHooks) {
    TestWorld world;
    auto& c = world.spawn("A").add<Counter>();
    EXPECT_EQ(c.awakes, 1);
    world.frames(3);
    EXPECT_EQ(c.starts, 1);
    EXPECT_EQ(c.updates, 3);
    // The result, 1, matches the single component that has a Bump operation; the call raises
    // updates from 3 to 4 without a frame.
    EXPECT_EQ(c.gameObject().sendMessage("Bump"), 1);
    EXPECT_EQ(c.updates, 4);
    Ref<Counter> r(&c);
    destroy(&c.gameObject());
    EXPECT_TRUE(r);
    world.frame();
    EXPECT_FALSE(r);
}
