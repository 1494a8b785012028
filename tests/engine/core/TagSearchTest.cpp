// Tag searches read an index kept beside the objects; whatever happens to the objects, they must
// give what a walk over every loaded object gives, in the same order (the first found wins ties).
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class TagSearch : public ::testing::Test {
protected:
    TestWorld world;
    void SetUp() override { world.makeCurrent(); }

    std::vector<GameObject*> walk(const std::string& tag) const {
        std::vector<GameObject*> out;
        world.forEachObject([&](GameObject& g) {
            if (g.activeInHierarchy() && g.compareTag(tag)) out.push_back(&g);
        });
        return out;
    }
    // Checks the search against the walk for every tag in play.
    void expectLikeWalk(const char* when) {
        for (const std::string tag : {"Enemy", "Player", "Untagged"}) {
            SCOPED_TRACE(std::string(when) + ", tag " + tag);
            const auto expected = walk(tag);
            EXPECT_EQ(world.findGameObjectsWithTag(tag), expected);
            EXPECT_EQ(world.findWithTag(tag), expected.empty() ? nullptr : expected.front());
            // The search into a kept list replaces what the list held.
            std::vector<GameObject*> kept{nullptr, nullptr};
            world.findGameObjectsWithTag(tag, kept);
            EXPECT_EQ(kept, expected);
        }
    }
};

TEST_F(TagSearch, FollowsObjectsThroughTheirLives) {
    auto& b = world.spawn("B").tagged("Enemy");
    auto& a = world.spawn("A").tagged("Enemy");
    auto& child = world.spawn("Child", {}, &b.transform()).tagged("Enemy");
    auto& grandchild = world.spawn("Grandchild", {}, &child.transform()).tagged("Enemy");
    auto& car = world.spawn("Car").tagged("Player");
    expectLikeWalk("created");
    ASSERT_EQ(world.findGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&b, &child, &grandchild, &a}));

    a.setTag("Player");
    car.setTag("Untagged");
    expectLikeWalk("retagged");
    EXPECT_EQ(world.findWithTag("Player"), &a);

    child.setActive(false);
    expectLikeWalk("branch switched off");
    EXPECT_EQ(world.findGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&b}));
    child.setActive(true);
    expectLikeWalk("branch switched on");

    child.transform().setParent(nullptr);
    grandchild.transform().setAsFirstSibling();
    b.transform().setAsLastSibling();
    expectLikeWalk("moved in the tree");

    world.dontDestroyOnLoad(a);
    expectLikeWalk("kept across scenes");

    auto& late = world.spawn("Late", {}, &b.transform()).tagged("Enemy");
    expectLikeWalk("spawned later");

    destroy(&child); // goes at the end of the frame, with its grandchild
    expectLikeWalk("marked for destruction");
    world.frame();
    expectLikeWalk("destroyed");
    EXPECT_EQ(world.findGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&b, &late}));

    // An object retagged before it goes leaves the index with its new tag.
    late.setTag("Player");
    destroy(&b);
    world.frame();
    expectLikeWalk("destroyed after a retag");
    EXPECT_EQ(world.findWithTag("Enemy"), nullptr);
}

// The order comes from the places of the tagged objects' parents too: a search asked the same
// thing as before must see an untagged parent move.
TEST_F(TagSearch, FollowsMovesOfUntaggedParents) {
    auto& left = world.spawn("Left");
    auto& right = world.spawn("Right");
    auto& gunL = world.spawn("GunL", {}, &left.transform()).tagged("Enemy");
    auto& gunR = world.spawn("GunR", {}, &right.transform()).tagged("Enemy");
    ASSERT_EQ(world.findGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&gunL, &gunR}));

    left.transform().setAsLastSibling();
    expectLikeWalk("parent root moved last");
    EXPECT_EQ(world.findWithTag("Enemy"), &gunR);

    auto& holder = world.spawn("Holder");
    holder.transform().setAsFirstSibling();
    right.transform().setParent(&left.transform());
    expectLikeWalk("parent moved under the other");
    EXPECT_EQ(world.findGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&gunL, &gunR}));

    gunL.transform().setParent(&holder.transform());
    expectLikeWalk("tagged child moved to an earlier root");
    destroy(&holder);
    world.frame();
    expectLikeWalk("that root destroyed");
    EXPECT_EQ(world.findGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&gunR}));
}

TEST_F(TagSearch, SeesOnlyLoadedScenes) {
    world.setBuildTable({{"Road", [] { createObject("Bike").tagged("Enemy"); }},
                         {"Sky", [] { createObject("Heli").tagged("Enemy"); }}});
    auto& kept = world.spawn("Kept").tagged("Enemy");
    world.dontDestroyOnLoad(kept);
    world.loadSceneNow(0);
    world.loadSceneNow(1, LoadSceneMode::Additive);
    expectLikeWalk("two scenes");
    ASSERT_EQ(world.findGameObjectsWithTag("Enemy").size(), 3u);
    EXPECT_EQ(world.findWithTag("Enemy"), &kept);

    unloadSceneAsync(0);
    world.frame();
    expectLikeWalk("one unloaded");
    EXPECT_EQ(world.findGameObjectsWithTag("Enemy").size(), 2u);
}

} // namespace
