// Poses through a hierarchy, re-parenting, and objects moving between scenes with their parent.
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
::testing::AssertionResult near(Vector3 a, Vector3 b, float tol = 1e-4f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}
} // namespace

TEST(Transforms, ChildPoseFollowsItsParent) {
    TestWorld world;
    auto& car = world.spawn("Car", {10, 0, 0});
    car.transform().setEulerAngles({0, 90, 0});
    car.transform().setLocalScale({2, 2, 2});
    auto& gun = world.spawn("Gun", {}, &car.transform());
    gun.transform().setLocalPosition({0, 1, 1}); // one up, one ahead of the car

    // Scaled by 2, turned to face +x: ahead is +x.
    EXPECT_TRUE(near(gun.transform().position(), {12, 2, 0}));
    EXPECT_TRUE(near(gun.transform().forward(), Vector3::right()));
    EXPECT_TRUE(near(car.transform().inverseTransformPoint({12, 2, 0}), {0, 1, 1}));
    EXPECT_TRUE(near(car.transform().transformDirection(Vector3::forward()), Vector3::right()));

    gun.transform().setPosition({10, 0, -4}); // world placement goes through the parent's pose
    EXPECT_TRUE(near(gun.transform().localPosition(), {2, 0, 0}));
    car.transform().translate({0, 0, 1}); // along its own forward
    EXPECT_TRUE(near(car.transform().position(), {11, 0, 0}));
}

TEST(Transforms, ReparentingKeepsTheWorldPoseUnlessToldOtherwise) {
    TestWorld world;
    auto& a = world.spawn("A", {5, 0, 0});
    auto& b = world.spawn("B", {0, 0, 3});
    b.transform().setParent(&a.transform());
    EXPECT_TRUE(near(b.transform().position(), {0, 0, 3}));
    EXPECT_TRUE(near(b.transform().localPosition(), {-5, 0, 3}));
    b.transform().setParent(nullptr, false);
    EXPECT_TRUE(near(b.transform().position(), {-5, 0, 3}));
    EXPECT_EQ(world.find("B"), &b);

    // A parent cannot go under its own child.
    b.transform().setParent(&a.transform());
    a.transform().setParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_TRUE(logging::contains("Cannot make A a child of its own descendant B"));
}

TEST(Transforms, ChildrenMoveWithTheirParentBetweenScenes) {
    TestWorld world;
    world.setBuildTable(
        {{"MainMenu", [] { createObject("Menu"); }}, {"Gameplay", [] { createObject("Road"); }}});
    world.loadSceneNow(0);
    auto& music = world.spawn("Music");
    dontDestroyOnLoad(music);
    auto& track = world.spawn("Track");
    track.transform().setParent(&music.transform());
    EXPECT_EQ(track.sceneHandle(), World::kDontDestroyHandle);
    auto& jingle = world.spawn("Jingle", {}, &track.transform());
    EXPECT_EQ(jingle.sceneHandle(), World::kDontDestroyHandle);

    world.loadSceneNow(1);
    EXPECT_EQ(world.find("Music/Track/Jingle"), &jingle);
    EXPECT_EQ(world.find("Menu"), nullptr);

    // Taken out of the kept tree, it lives in the active scene again and goes with it.
    auto& road = *world.find("Road");
    jingle.transform().setParent(&road.transform());
    EXPECT_EQ(jingle.sceneHandle(), road.sceneHandle());
    Ref<GameObject> jingleRef(jingle);
    world.loadSceneNow(0);
    EXPECT_FALSE(jingleRef);
    EXPECT_NE(world.find("Music/Track"), nullptr);
}

// A gun turned with the car: the same turn or move in its own axes and in the world's axes lands
// differently, and mixing the two up is an easy slip.
TEST(Transforms, TurnsAndMovesInOwnOrWorldAxes) {
    struct Case {
        const char* what;
        void (*apply)(Transform&);
        Vector3 position, forward, up;
    };
    const Case cases[] = {
        {"pitch in own axes tips the nose down",
         [](Transform& t) {
             t.rotate({90, 0, 0}, Space::Self);
         },
         {0, 0, 0},
         Vector3::down(),
         Vector3::right()},
        {"pitch about the world's x keeps the nose on +x",
         [](Transform& t) {
             t.rotate({90, 0, 0}, Space::World);
         },
         {0, 0, 0},
         Vector3::right(),
         Vector3::forward()},
        {"axis turn in own axes",
         [](Transform& t) { t.rotate(Vector3::right(), 90, Space::Self); },
         {0, 0, 0},
         Vector3::down(),
         Vector3::right()},
        {"axis turn in world axes",
         [](Transform& t) { t.rotate(Vector3::right(), 90, Space::World); },
         {0, 0, 0},
         Vector3::right(),
         Vector3::forward()},
        {"move along own forward",
         [](Transform& t) {
             t.translate({0, 0, 2}, Space::Self);
         },
         {2, 0, 0},
         Vector3::right(),
         Vector3::up()},
        {"move along the world's forward",
         [](Transform& t) {
             t.translate({0, 0, 2}, Space::World);
         },
         {0, 0, 2},
         Vector3::right(),
         Vector3::up()},
    };
    for (const auto& c : cases) {
        TestWorld world;
        auto& car = world.spawn("Car");
        car.transform().setEulerAngles({0, 90, 0}); // facing +x
        auto& gun = world.spawn("Gun", {}, &car.transform());
        c.apply(gun.transform());
        EXPECT_TRUE(near(gun.transform().position(), c.position)) << c.what;
        EXPECT_TRUE(near(gun.transform().forward(), c.forward)) << c.what;
        EXPECT_TRUE(near(gun.transform().up(), c.up)) << c.what;
    }
}

TEST(Transforms, LookAtChildByIndexAndRoot) {
    TestWorld world;
    auto& car = world.spawn("Car");
    car.transform().setEulerAngles({0, 90, 0});
    auto& turret = world.spawn("Turret", {}, &car.transform());
    auto& barrel = world.spawn("Barrel", {}, &turret.transform());

    // Aimed in world space whatever the parent's turn.
    turret.transform().lookAt(Vector3{10, 0, 10});
    const float h = std::sqrt(0.5f);
    EXPECT_TRUE(near(turret.transform().forward(), {h, 0, h}));
    EXPECT_TRUE(near(turret.transform().right(), {h, 0, -h}));
    EXPECT_TRUE(near(turret.transform().up(), Vector3::up()));
    EXPECT_TRUE(near(turret.transform().localEulerAngles(), {0, 315, 0}, 1e-2f));
    // Aiming at its own position leaves it as it was.
    turret.transform().lookAt(turret.transform().position());
    EXPECT_TRUE(near(turret.transform().forward(), {h, 0, h}));
    // Aimed straight up, its top leans toward the up it was given.
    turret.transform().lookAt(Vector3{0, 5, 0}, Vector3::forward());
    EXPECT_TRUE(near(turret.transform().forward(), Vector3::up()));
    EXPECT_TRUE(near(turret.transform().up(), Vector3::forward()));

    EXPECT_EQ(car.transform().childCount(), 1u);
    EXPECT_EQ(car.transform().child(0), &turret.transform());
    EXPECT_EQ(car.transform().child(1), nullptr);
    EXPECT_EQ(&barrel.transform().root(), &car.transform());
    EXPECT_EQ(&car.transform().root(), &car.transform());
    EXPECT_EQ(car.transform().find("Turret/Barrel"), &barrel.transform());
}
