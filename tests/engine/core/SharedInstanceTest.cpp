/*
 * Checks that a FoundOnUse holder searches for a live Panel when read, stays with the one it
 * found, and searches again once that one is destroyed.
 */
#include "engine/core/Engine.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

struct Panel : Behaviour {
    static inline FoundOnUse<Panel> Instance;
};

TEST(FoundOnUse, FindsTheLivePanelKeepsItAndLooksAgainOnceItIsGone) {
    TestWorld world;
    // The holder is static and outlives each world, so it is emptied before the first check.
    Panel::Instance.reset();
    EXPECT_FALSE(Panel::Instance) << "nothing in the scene";
    auto& first = world.spawn("First");
    first.setActive(false);
    auto& a = first.add<Panel>();
    EXPECT_EQ(Panel::Instance.get(), &a) << "inactive objects count";
    auto& b = world.spawn("Second").add<Panel>();
    EXPECT_EQ(Panel::Instance.get(), &a) << "kept while it lives";
    world.destroy(&first);
    world.frame();
    EXPECT_EQ(Panel::Instance.get(), &b);
    Panel::Instance = &b;
    world.destroy(&b.gameObject());
    world.frame();
    EXPECT_FALSE(Panel::Instance);
}

} // namespace
