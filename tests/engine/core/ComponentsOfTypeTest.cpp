// The world's list of components by type must hold what a walk over every loaded object would
// meet, however the components come and go; and a component destroyed on its own leaves only
// its object, even when its going destroys others.
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Horn : Behaviour {};
struct AirHorn : Horn {
    static void describe(Operations<AirHorn>& ops) { ops.inherit<Horn>(); }
};
struct Wiper : Behaviour {};

// Destroys another component when it goes.
struct Chain : Behaviour {
    // Ref reads empty once its target is gone, so onDestroy below does nothing both when no next
    // was set and when next has already been destroyed.
    Ref<Component> next;
    void onDestroy() override {
        // Runs while the engine is already destroying this component. The target may be another
        // Chain, whose own onDestroy asks for a further one in turn.
        if (next) destroy(next.get());
    }
};

// The reference answer: visits the world's objects one by one and picks components by type name,
// without using the list under test.
std::vector<Horn*> walk(const World& world) {
    std::vector<Horn*> out;
    world.forEachObject([&](GameObject& g) {
        for (const auto& c : g.components())
            if (c->typeInfo().isA("Horn")) out.push_back(static_cast<Horn*>(c.get()));
    });
    // Sorted by address, as in listed(), so two results are equal when they hold the same
    // components, whatever order each was gathered in.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<Horn*> listed(const World& world) {
    auto out = world.componentsOfType<Horn>();
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST(ComponentsOfType, FollowComponentsThroughTheirLives) {
    TestWorld world;
    world.makeCurrent();
    auto& car = world.spawn("Car");
    car.add<Horn>();
    car.add<Wiper>();
    auto& parked = world.spawn("Parked");
    // Set inactive before the AirHorn is added, so the horn must be listed although it has not
    // been woken.
    parked.setActive(false);
    parked.add<AirHorn>(); // never woken
    EXPECT_EQ(listed(world), walk(world));
    // Without a count the comparison above would also pass with two empty lists. The car's Horn
    // and the parked AirHorn make 2, so a derived type counts as its base.
    ASSERT_EQ(listed(world).size(), 2u);

    struct Step {
        const char* what;
        void (*apply)(TestWorld&, GameObject& car, GameObject& parked);
    };
    // Each step works on what the one before left, so their order matters. The horns number 3, 3,
    // 4, 3, 1 and 2 after the six steps.
    const Step steps[] = {
        {"a horn added to an object that was never woken",
         [](TestWorld&, GameObject&, GameObject& parked) { parked.add<Horn>(); }},
        {"the parked car woken", [](TestWorld&, GameObject&, GameObject& parked) { parked.setActive(true); }},
        {"a car built inside a build",
         [](TestWorld& w, GameObject&, GameObject&) {
             w.beginBuild();
             auto& bus = w.spawn("Bus");
             w.spawn("Cab", {}, &bus.transform()).add<AirHorn>();
             w.endBuild();
         }},
        {"a horn destroyed alone",
         [](TestWorld& w, GameObject& car, GameObject&) {
             // The component goes at the end of a frame, so the frame must run before the lists
             // are compared.
             destroy(car.getComponent<Horn>());
             w.frame();
         }},
        {"a whole car destroyed",
         [](TestWorld& w, GameObject&, GameObject& parked) {
             // Takes both of the parked car's horns at once. The object is gone after the frame,
             // so later steps must use only car.
             destroy(&parked);
             w.frame();
         }},
        {"a horn added after the others went",
         [](TestWorld&, GameObject& car, GameObject&) { car.add<Horn>(); }},
    };
    for (const auto& s : steps) {
        s.apply(world, car, parked);
        EXPECT_EQ(listed(world), walk(world)) << s.what;
    }
    EXPECT_EQ(listed(world).size(), 2u); // the cab's and the last one
}

TEST(ComponentsOfType, AComponentThatDestroysOthersAsItGoes) {
    TestWorld world;
    world.makeCurrent();
    auto& a = world.spawn("A");
    auto& b = world.spawn("B");
    auto& c = world.spawn("C");
    auto& first = a.add<Chain>();
    auto& second = b.add<Chain>();
    auto& wiper = c.add<Wiper>();
    auto& kept = c.add<Horn>();
    // The three components sit on three objects: first destroys second, and second destroys the
    // wiper.
    first.next = &second;
    second.next = &wiper;
    world.frame();
    EXPECT_EQ(c.getComponent<Wiper>(), &wiper); // looked up before, so the answer is kept
    // One request and one frame must clear the whole chain, though the later two are only asked
    // for while the first is going.
    destroy(&first);
    world.frame();
    EXPECT_EQ(a.getComponent<Chain>(), nullptr);
    EXPECT_EQ(b.getComponent<Chain>(), nullptr);
    EXPECT_EQ(c.getComponent<Wiper>(), nullptr);
    EXPECT_EQ(c.getComponent<Horn>(), &kept);
    EXPECT_EQ(a.components().size(), 0u);
    EXPECT_EQ(b.components().size(), 0u);
    // The Horn beside the wiper stays, which leaves one component on this object and none on the
    // other two.
    EXPECT_EQ(c.components().size(), 1u);
}
