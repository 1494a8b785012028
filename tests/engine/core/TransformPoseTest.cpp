// A transform keeps its world pose between the frames it does not move; each case changes one
// link of a chain after the pose was read and compares it with the pose worked out afresh from
// the local values.
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The world pose from the local poses up the chain.
Pose fromLocals(const Transform& t) {
    if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
    const Pose up = fromLocals(*t.parent());
    return {up.position + up.rotation * scale(up.scale, t.localPosition()), up.rotation * t.localRotation(),
            scale(up.scale, t.localScale())};
}

::testing::AssertionResult same(const Transform& t) {
    const Pose want = fromLocals(t);
    const Vector3 p = t.position(), s = t.lossyScale();
    const Quaternion q = t.rotation();
    if (p == want.position && s == want.scale && q.x == want.rotation.x && q.y == want.rotation.y &&
        q.z == want.rotation.z && q.w == want.rotation.w)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << t.gameObject().name() << " at (" << p.x << ", " << p.y << ", " << p.z << "), its locals say ("
           << want.position.x << ", " << want.position.y << ", " << want.position.z << ")";
}
// A car turned across the road with a turret mount on its roof and a gun on the mount.
struct Turret {
    GameObject &car, &mount, &gun;
};
Turret turretCar(TestWorld& world) {
    auto& car = world.spawn("Car", {1, 0, 5});
    car.transform().setEulerAngles({0, 90, 0});
    auto& mount = world.spawn("Mount", {}, &car.transform());
    mount.transform().setLocalPosition({0, 1, 0.5f});
    auto& gun = world.spawn("Gun", {}, &mount.transform());
    gun.transform().setLocalPosition({0, 0.2f, 1});
    return {car, mount, gun};
}
} // namespace

TEST(TransformPose, FollowsEveryChangeAboveOrOfItself) {
    struct Chain {
        Transform &car, &mount, &gun, &other;
    };
    struct Case {
        const char* what;
        void (*change)(Chain&);
    };
    const Case cases[] = {
        {"the car drives on",
         [](Chain& c) {
             c.car.setPosition({3, 0, 40});
         }},
        {"the car turns",
         [](Chain& c) {
             c.car.setEulerAngles({0, 30, 5});
         }},
        {"the car grows",
         [](Chain& c) {
             c.car.setLocalScale({2, 1, 3});
         }},
        {"the mount slides",
         [](Chain& c) {
             c.mount.setLocalPosition({0, 2, -1});
         }},
        {"the mount turns",
         [](Chain& c) {
             c.mount.rotate({0, 45, 0});
         }},
        {"the gun aims",
         [](Chain& c) {
             c.gun.lookAt(Vector3{10, 1, 10});
         }},
        {"the gun goes onto the other car", [](Chain& c) { c.gun.setParent(&c.other); }},
        {"the mount goes onto the other car keeping its local pose",
         [](Chain& c) { c.mount.setParent(&c.other, false); }},
        {"the mount comes off the car", [](Chain& c) { c.mount.setParent(nullptr); }},
        {"the other car takes the whole car", [](Chain& c) { c.car.setParent(&c.other, false); }},
    };
    for (const auto& k : cases) {
        TestWorld world;
        auto [car, mount, gun] = turretCar(world);
        auto& other = world.spawn("Other", {-4, 0, 20});
        other.transform().setEulerAngles({0, -60, 0});
        other.transform().setLocalScale({1.5f, 1.5f, 1.5f});
        Chain chain{car.transform(), mount.transform(), gun.transform(), other.transform()};
        ASSERT_TRUE(same(gun.transform())) << k.what;
        k.change(chain);
        EXPECT_TRUE(same(gun.transform())) << k.what;
        EXPECT_TRUE(same(mount.transform())) << k.what;
        EXPECT_TRUE(same(car.transform())) << k.what;
        // A second change of the same kind, once the first was read.
        k.change(chain);
        car.transform().translate({0, 0, 2});
        EXPECT_TRUE(same(gun.transform())) << k.what << ", then the car drove on";
        const Vector3 tip = gun.transform().transformPoint({0, 0, 1});
        const Pose g = fromLocals(gun.transform());
        EXPECT_EQ(tip, g.position + g.rotation * scale(g.scale, Vector3{0, 0, 1})) << k.what;
    }
}

// The version is the sum of the moves of a transform and of each one above it; it is kept between
// reads, so each case reads every version first, changes one link once and checks each
// transform's own share (its version less its parent's) grew only where the change was made.
TEST(TransformPose, VersionCountsTheMovesOfItselfAndAbove) {
    struct Case {
        const char* what;
        size_t touched; // car, mount, gun, other
        bool reparents;
        void (*change)(Transform* (&)[4]);
    };
    const Case cases[] = {
        {"the car drives on", 0, false,
         [](Transform*(&t)[4]) {
             t[0]->setPosition({3, 0, 40});
         }},
        {"the mount turns", 1, false,
         [](Transform*(&t)[4]) {
             t[1]->rotate({0, 45, 0});
         }},
        {"the gun aims", 2, false,
         [](Transform*(&t)[4]) {
             t[2]->lookAt(Vector3{10, 1, 10});
         }},
        {"the other car moves", 3, false,
         [](Transform*(&t)[4]) {
             t[3]->translate({1, 0, 0});
         }},
        {"the gun goes onto the other car", 2, true, [](Transform*(&t)[4]) { t[2]->setParent(t[3]); }},
        {"the mount comes off the car", 1, true, [](Transform*(&t)[4]) { t[1]->setParent(nullptr); }},
        {"the other car takes the whole car", 0, true,
         [](Transform*(&t)[4]) { t[0]->setParent(t[3], false); }},
    };
    auto own = [](const Transform* t) { return t->version() - (t->parent() ? t->parent()->version() : 0); };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        TestWorld world;
        auto& car = world.spawn("Car", {1, 0, 5});
        auto& mount = world.spawn("Mount", {0, 1, 0}, &car.transform());
        auto& gun = world.spawn("Gun", {0, 2, 0}, &mount.transform());
        auto& other = world.spawn("Other", {-4, 0, 20});
        Transform* t[4] = {&car.transform(), &mount.transform(), &gun.transform(), &other.transform()};
        unsigned long long before[4], total[4];
        for (size_t i = 0; i < 4; ++i)
            before[i] = own(t[i]), total[i] = t[i]->version();
        k.change(t);
        for (size_t i = 0; i < 4; ++i) {
            // A re-parented transform takes the moves above it into its own share.
            if (i == k.touched && k.reparents)
                EXPECT_GT(own(t[i]), before[i]) << t[i]->gameObject().name();
            else
                EXPECT_EQ(own(t[i]), before[i] + (i == k.touched ? 1 : 0)) << t[i]->gameObject().name();
            // Whatever lies under a moved transform reads a newer version.
            if (t[i] == t[k.touched] || t[i]->isChildOf(*t[k.touched])) {
                EXPECT_GT(t[i]->version(), total[i]) << t[i]->gameObject().name();
            }
        }
    }
}

// Bodies compare versions with the one they saw last: a move onto a new line of parents whose
// moves add up to the old line's must still read as new.
TEST(TransformPose, AReparentNeverBringsTheVersionBackToAnEarlierOne) {
    TestWorld world;
    auto& car = world.spawn("Car", {1, 0, 5});
    auto& gun = world.spawn("Gun", {0, 2, 0}, &car.transform());
    auto& other = world.spawn("Other", {-4, 0, 20});
    for (int i = 0; i < 5; ++i)
        car.transform().translate({0, 0, 1});
    const unsigned long long seen = gun.transform().version();
    // Moves of the other car that, with the one the re-parent counts, match the first car's.
    while (other.transform().version() + 1 < car.transform().version())
        other.transform().translate({0, 0, 1});
    gun.transform().setParent(&other.transform());
    EXPECT_GT(gun.transform().version(), seen);
    gun.transform().setParent(&car.transform());
    EXPECT_GT(gun.transform().version(), seen);
    gun.transform().setParent(nullptr);
    EXPECT_GT(gun.transform().version(), seen);
}

// A turret turned to a mark right after its car moved, before anything read its pose, aims from
// where it stands now, and what it carries follows the turn.
TEST(TransformPose, TurnsToAMarkFromWhereItStandsAfterTheCarMoved) {
    struct Case {
        const char* what;
        void (*move)(Transform& car, Transform& mount);
    };
    const Case cases[] = {
        {"nothing moved", [](Transform&, Transform&) {}},
        {"the car drove on",
         [](Transform& car, Transform&) {
             car.setPosition({3, 0, 40});
         }},
        {"the car turned",
         [](Transform& car, Transform&) {
             car.setEulerAngles({0, 30, 5});
         }},
        {"the car grew",
         [](Transform& car, Transform&) {
             car.setLocalScale({2, 1, 3});
         }},
        {"the mount slid",
         [](Transform&, Transform& mount) {
             mount.setLocalPosition({4, 2, -1});
         }},
    };
    const Vector3 mark{10, 1, 30};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        TestWorld world;
        auto [car, mount, gun] = turretCar(world);
        ASSERT_TRUE(same(gun.transform()));
        k.move(car.transform(), mount.transform());
        mount.transform().lookAt(mark);
        const Vector3 want = (mark - fromLocals(mount.transform()).position).normalized();
        const Vector3 aim = mount.transform().forward();
        EXPECT_NEAR(aim.x, want.x, 1e-4f);
        EXPECT_NEAR(aim.y, want.y, 1e-4f);
        EXPECT_NEAR(aim.z, want.z, 1e-4f);
        EXPECT_TRUE(same(mount.transform()));
        EXPECT_TRUE(same(gun.transform()));
    }
}
