// The order of component callbacks: creation, activation, first frame, deactivation, destruction.
#include "Probe.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using probe::Probe;
using Lines = std::vector<std::string>;

namespace {

// One scenario and the full log it must leave. The log is compared whole, so an extra callback
// fails the case just as a missing one does. A run may call probe::take() to drop the lines of its
// own setup.
struct LifecycleCase {
    const char* name;
    double frameSeconds;
    std::function<void(TestWorld&)> run;
    Lines expected;
};

// A car with two components on its root and a wheel below it.
const Template kCar{"Car", [](GameObject& root) {
                        // Probes made with false have no start or update lines in the lists below,
                        // which keeps those cases to waking, enabling, disabling and destroying.
                        root.add<Probe>("R1", false);
                        auto& wheel = createObject("Wheel", &root.transform());
                        wheel.add<Probe>("W", false);
                        // Added after the child: hierarchy order still puts it first.
                        root.add<Probe>("R2", false);
                    }};

const LifecycleCase kCases[] = {
    {"CreatedActiveWakesEveryComponentBeforeInstantiateReturns",
     1.0 / 60,
     [](TestWorld&) {
         // The note comes after the call, so its place at the end of the list shows that waking
         // finished inside instantiate().
         instantiate(kCar);
         probe::note("returned");
     },
     {"R1.awake", "R1.onEnable", "R2.awake", "R2.onEnable", "W.awake", "W.onEnable", "returned"}},

    {"HierarchyOrderEvenWhenAGrandchildIsBuiltAfterItsUncle",
     1.0 / 60,
     [](TestWorld&) {
         // Driver is created last but sits under Cab. Waking goes depth first, so it comes before
         // Trailer, which was created earlier.
         instantiate(Template{"Truck", [](GameObject& root) {
                                  root.add<Probe>("root", false);
                                  auto& cab = createObject("Cab", &root.transform());
                                  cab.add<Probe>("cab", false);
                                  createObject("Trailer", &root.transform()).add<Probe>("trailer", false);
                                  createObject("Driver", &cab.transform()).add<Probe>("driver", false);
                              }});
     },
     {"root.awake", "root.onEnable", "cab.awake", "cab.onEnable", "driver.awake", "driver.onEnable",
      "trailer.awake", "trailer.onEnable"}},

    {"CreatedInsideAnInactiveParentWaitsForActivation",
     0.01, // physics steps fall in even frames
     [](TestWorld& w) {
         auto& parent = w.spawn("Parent");
         // The parent is inactive before the child exists, so C logs nothing for two frames.
         // setActive(true) then wakes and enables it before returning, while start waits for the
         // next frame. That is frame 3, at 0.03 s, where no physics step is due.
         parent.setActive(false);
         w.spawn("Child", {}, &parent.transform()).add<Probe>("C");
         w.frames(2);
         probe::note("activating");
         parent.setActive(true);
         probe::note("activated");
         w.frame();
     },
     {"activating", "C.awake", "C.onEnable", "activated", "C.start", "C.update"}},

    {"StartRunsOnceBeforeTheFirstFixedUpdate",
     0.02, // one physics step per frame
     [](TestWorld& w) {
         w.spawn("A").add<Probe>("A");
         w.frames(2);
     },
     {"A.awake", "A.onEnable", "A.start", "A.fixedUpdate", "A.update", "A.fixedUpdate", "A.update"}},

    {"StartRunsOnceBeforeTheFirstUpdateWhenNoStepIsDue",
     1.0 / 60, // the first physics step falls in frame 2
     [](TestWorld& w) {
         // Frame 1 gathers 0.0167 s, less than the 0.02 s step, so start is followed directly by
         // update. Frame 2 reaches 0.0333 s and runs one step before its update.
         w.spawn("A").add<Probe>("A");
         w.frames(2);
     },
     {"A.awake", "A.onEnable", "A.start", "A.update", "A.fixedUpdate", "A.update"}},

    {"DisabledInItsTemplateWakesButDoesNotStartUntilEnabled",
     0.01,
     [](TestWorld& w) {
         Probe* p = nullptr;
         // The probe is disabled while the template is still being built, before anything wakes.
         // It therefore gets awake but no onEnable, and start is held back until setEnabled(true)
         // and the next frame.
         instantiate(
             Template{"Turret", [&](GameObject& root) { (p = &root.add<Probe>("T"))->setEnabled(false); }});
         w.frames(2);
         probe::note("enabling");
         p->setEnabled(true);
         w.frame();
     },
     {"T.awake", "enabling", "T.onEnable", "T.start", "T.update"}},

    {"DeactivationDisablesAndReactivationNeitherWakesNorStartsAgain",
     1.0 / 60,
     [](TestWorld& w) {
         auto& go = w.spawn("A");
         go.add<Probe>("A");
         w.frame();
         go.setActive(false);
         // Steps fall due in both of these frames, but the object does not get them later: frame 4
         // brings a single fixedUpdate, its own.
         w.frames(2); // no updates or physics steps while inactive
         go.setActive(true);
         w.frame();
     },
     {"A.awake", "A.onEnable", "A.start", "A.update", "A.onDisable", "A.onEnable", "A.fixedUpdate",
      "A.update"}},

    {"ADisabledComponentGetsNoUpdates",
     1.0 / 60,
     [](TestWorld& w) {
         // The same course as the case above, switched on the component instead of its object, and
         // it must leave the same log.
         auto& p = w.spawn("A").add<Probe>("A");
         w.frame();
         p.setEnabled(false);
         w.frames(2);
         p.setEnabled(true);
         w.frame();
     },
     {"A.awake", "A.onEnable", "A.start", "A.update", "A.onDisable", "A.onEnable", "A.fixedUpdate",
      "A.update"}},

    {"DestroyDisablesTheWholeTreeThenDestroysIt",
     1.0 / 60,
     [](TestWorld& w) {
         auto& car = instantiate(kCar);
         w.frame();
         // Drops the lines from creation, so the list begins at the destroy call.
         probe::take();
         destroy(car);
         probe::note("destroy called");
         // Nothing is logged by destroy() itself; the callbacks come in this frame. The whole tree
         // is disabled before the first onDestroy, so no part is destroyed while another is still
         // enabled.
         w.frame();
     },
     {"destroy called", "R1.onDisable", "R2.onDisable", "W.onDisable", "R1.onDestroy", "R2.onDestroy",
      "W.onDestroy"}},

    {"DestroyingAnInactiveObjectSkipsOnDisable",
     1.0 / 60,
     [](TestWorld& w) {
         auto& go = w.spawn("A");
         go.add<Probe>("A", false);
         // Deactivation already calls onDisable here, and the take() below discards that line.
         // Destruction must not call it a second time.
         go.setActive(false);
         probe::take();
         destroy(go);
         w.frame();
     },
     {"A.onDestroy"}},

    {"NeverActivatedObjectIsDestroyedWithoutCallbacks",
     1.0 / 60,
     [](TestWorld& w) {
         auto& parent = w.spawn("Parent");
         parent.setActive(false);
         w.spawn("Child", {}, &parent.transform()).add<Probe>("C");
         // C never got awake, so it gets no onDestroy either, and the expected log is empty.
         destroy(parent);
         w.frame();
     },
     {}},

    {"ComponentAddedDuringUpdateStartsBeforeLateUpdateAndUpdatesNextFrame",
     1.0 / 60,
     [](TestWorld& w) {
         struct Adder : Behaviour {
             bool added = false;
             void update() override {
                 // std::exchange returns the old flag while setting it, so X is added only in the
                 // first update. X wakes inside add(), ahead of the adder's own note. It starts
                 // later in that frame but gets its first update in frame 2.
                 if (!std::exchange(added, true)) gameObject().add<Probe>("X");
                 probe::note("adder.update");
             }
         };
         w.spawn("A").add<Adder>();
         w.frames(2);
     },
     {"X.awake", "X.onEnable", "adder.update", "X.start", "X.fixedUpdate", "adder.update", "X.update"}},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of LifecycleCase.
// Failures then print the case's name instead of its raw bytes.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

} // namespace

TEST_P(Lifecycle, CallbacksComeInOrder) {
    const auto& c = GetParam();
    TestWorld world(c.frameSeconds);
    // The log is shared by all tests, so lines left by an earlier one are cleared before the run.
    probe::take();
    c.run(world);
    EXPECT_EQ(probe::take(), c.expected);
}

// The case name becomes part of the test name, so names must be unique and use only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Core, Lifecycle, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- destruction and instantiation

namespace {
// Kept outside the components that fill it in, because the bomb's component no longer exists when
// the test reads the results.
struct Sightings {
    bool finishedCallback = false;
    bool foundAfterDestroy = false;
    bool foundInLateUpdate = false;
};
// Destroys its own object in update and carries on with the callback.
struct SelfDestruct : Behaviour {
    Sightings* seen = nullptr;
    void update() override {
        destroy(gameObject());
        // The request was made one line earlier, yet the object must still be found by name and
        // this callback must run to its end.
        seen->foundAfterDestroy = World::current().find("Bomb") == &gameObject();
        seen->finishedCallback = true;
    }
};
// Looks for the bomb later in the same frame.
struct Watcher : Behaviour {
    Sightings* seen = nullptr;
    void lateUpdate() override { seen->foundInLateUpdate = World::current().find("Bomb") != nullptr; }
};
} // namespace

TEST(Destroy, TakesEffectAtTheEndOfTheFrame) {
    TestWorld world;
    Sightings seen;
    auto& bomb = world.spawn("Bomb");
    // The object and its component are watched through separate Refs, since both must read empty
    // once the frame ends.
    Ref<SelfDestruct> self(bomb.add<SelfDestruct>());
    self->seen = &seen;
    Ref<GameObject> bombRef(bomb);
    world.spawn("Watcher").add<Watcher>().seen = &seen;

    world.frame();
    EXPECT_TRUE(seen.finishedCallback);
    EXPECT_TRUE(seen.foundAfterDestroy);
    EXPECT_TRUE(seen.foundInLateUpdate);
    EXPECT_FALSE(bombRef);
    EXPECT_FALSE(self);
    EXPECT_EQ(world.find("Bomb"), nullptr);
}

TEST(Destroy, AfterADelayInGameTime) {
    TestWorld world;
    auto& go = world.spawn("Wreck");
    Ref<GameObject> ref(go);
    world.time().timeScale = 0.5f;
    destroy(go, 1.f);
    world.frames(90); // 1.5 s of real time is 0.75 s of game time
    EXPECT_TRUE(ref);
    // Another 0.3 s of game time brings the total to 1.05 s, past the 1 s delay.
    world.advance(0.3);
    EXPECT_FALSE(ref);
}

TEST(Destroy, AComponentAloneLeavesItsObject) {
    TestWorld world;
    auto& go = world.spawn("Car");
    auto& p = go.add<Probe>("P", false);
    Ref<Probe> ref(p);
    world.frame();
    probe::take();
    destroy(&p);
    destroy(&p); // twice is harmless
    // The cast is needed to choose the overload for objects; a bare nullptr would not say which
    // pointer type is meant.
    destroy(static_cast<GameObject*>(nullptr));
    world.frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.getComponent<Probe>(), nullptr);
    EXPECT_EQ(world.find("Car"), &go);
    // One line of each kind, although destroy was called twice.
    EXPECT_EQ(probe::take(), (Lines{"P.onDisable", "P.onDestroy"}));
}

TEST(Destroy, RefsToAnyPartOfADestroyedTreeReadEmpty) {
    TestWorld world;
    auto& car = instantiate(kCar);
    Ref<GameObject> wheel(&car.transform().child(0)->gameObject());
    Ref<Probe> wheelProbe(wheel->getComponent<Probe>());
    // Converted from a Ref to the derived type, to show that a Ref held through the base empties
    // along with the others.
    Ref<Component> base(wheelProbe);
    destroy(car);
    // destroy() has only been requested here, so all three still hold until the frame ends.
    EXPECT_TRUE(wheel && wheelProbe && base);
    world.frame();
    EXPECT_FALSE(wheel);
    EXPECT_FALSE(wheelProbe);
    EXPECT_FALSE(base);
    EXPECT_TRUE(wheel == nullptr);
}

TEST(Instantiate, NamesTheRootAfterItsTemplate) {
    TestWorld world;
    auto& car = instantiate(kCar, Vector3{1, 2, 3}, Quaternion::euler(0, 90, 0));
    EXPECT_EQ(car.name(), "Car(Clone)");
    // Only the root gets the suffix; children keep the names the template gave them.
    EXPECT_EQ(car.transform().child(0)->gameObject().name(), "Wheel");
    EXPECT_EQ(car.transform().position(), (Vector3{1, 2, 3}));
    EXPECT_NEAR(car.transform().eulerAngles().y, 90.f, 1e-3f);
    // A slash leads from a parent to its child. This is looked up before the second car exists,
    // while the root's name is still unique.
    EXPECT_EQ(world.find("Car(Clone)/Wheel"), &car.transform().child(0)->gameObject());
    auto& second = instantiate(kCar);
    EXPECT_NE(&second, &car);
    // Names are not made unique: both cars share one and differ only as objects.
    EXPECT_EQ(second.name(), "Car(Clone)");
}
