// getComponent keeps its answers between frames; these cases change an object's components
// after it has been asked, so a stale answer shows.
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Weapon : Behaviour {};
struct Cannon : Weapon {};
struct Armour : Behaviour {};

// Asks for a type each frame and fits it when it is missing, then asks again in the same update.
struct Fitter : Behaviour {
    Armour* before = nullptr;
    Armour* after = nullptr;
    void update() override {
        before = getComponent<Armour>();
        if (!before) gameObject().add<Armour>();
        after = getComponent<Armour>();
    }
};

// Notes what it finds on its own object while the object is torn down.
struct Witness : Behaviour {
    bool* sawWeapon = nullptr;
    bool* sawSelf = nullptr;
    void onDestroy() override {
        *sawWeapon = getComponent<Weapon>() != nullptr;
        *sawSelf = getComponent<Witness>() != nullptr;
    }
};

} // namespace

TEST(ComponentLookup, AMissingTypeIsFoundOnceAdded) {
    TestWorld world;
    auto& car = world.spawn("Car");
    EXPECT_EQ(car.getComponent<Armour>(), nullptr);
    auto& armour = car.add<Armour>();
    EXPECT_EQ(car.getComponent<Armour>(), &armour);
}

TEST(ComponentLookup, AComponentAddedMidFrameIsFoundInTheSameUpdate) {
    TestWorld world;
    auto& car = world.spawn("Car");
    auto& fitter = car.add<Fitter>();
    world.frame();
    EXPECT_EQ(fitter.before, nullptr);
    ASSERT_NE(fitter.after, nullptr);
    world.frame();
    EXPECT_EQ(fitter.before, fitter.after);
    EXPECT_EQ(car.getComponents<Armour>().size(), 1u);
}

TEST(ComponentLookup, ABaseFindsTheFirstDerivedAndThenTheNextOnceItIsGone) {
    TestWorld world;
    auto& car = world.spawn("Car");
    auto& cannon = car.add<Cannon>();
    auto& plain = car.add<Weapon>();
    EXPECT_EQ(car.getComponent<Weapon>(), &cannon);
    EXPECT_EQ(car.getComponent<Cannon>(), &cannon);
    EXPECT_EQ(car.getComponent<Behaviour>(), &cannon);

    destroy(&cannon);
    EXPECT_EQ(car.getComponent<Weapon>(), &cannon) << "a component goes at the end of the frame";
    world.frame();
    EXPECT_EQ(car.getComponent<Weapon>(), &plain);
    EXPECT_EQ(car.getComponent<Cannon>(), nullptr);
    EXPECT_EQ(car.getComponent<Behaviour>(), &plain);

    destroy(&plain);
    world.frame();
    EXPECT_EQ(car.getComponent<Weapon>(), nullptr);
    EXPECT_EQ(car.getComponent<Behaviour>(), nullptr);
}

TEST(ComponentLookup, AnObjectBeingTornDownNoLongerShowsItsDyingComponents) {
    TestWorld world;
    auto& car = world.spawn("Car");
    auto& weapon = car.add<Weapon>();
    auto& witness = car.add<Witness>();
    bool sawWeapon = true, sawSelf = true;
    witness.sawWeapon = &sawWeapon;
    witness.sawSelf = &sawSelf;
    world.frame();
    // Both answers are asked for, and kept, before the object goes.
    ASSERT_EQ(car.getComponent<Weapon>(), &weapon);
    ASSERT_EQ(car.getComponent<Witness>(), &witness);
    Ref<GameObject> ref(car);
    destroy(car);
    world.frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(sawWeapon);
    EXPECT_FALSE(sawSelf);
}

TEST(ComponentLookup, ChildrenAndParentsSeeChangesBelowAndAbove) {
    TestWorld world;
    auto& car = world.spawn("Car");
    auto& turret = world.spawn("Turret", {}, &car.transform());
    EXPECT_EQ(car.getComponentInChildren<Armour>(), nullptr);
    EXPECT_EQ(turret.getComponentInParent<Weapon>(), nullptr);
    auto& armour = turret.add<Armour>();
    auto& weapon = car.add<Weapon>();
    EXPECT_EQ(car.getComponentInChildren<Armour>(), &armour);
    EXPECT_EQ(turret.getComponentInParent<Weapon>(), &weapon);
    destroy(&armour);
    destroy(&weapon);
    world.frame();
    EXPECT_EQ(car.getComponentInChildren<Armour>(), nullptr);
    EXPECT_EQ(turret.getComponentInParent<Weapon>(), nullptr);
}
