/*
 * Checks the steering hints of level two, the tutorial closer, the start of a run from the
 * tutorial canvas and the shipped car list. The hint suites write the level and controller type
 * into in-memory preferences, give a wait3Sec component three hidden objects and step the world's
 * clock past its delay, reading which objects came up. The second suite also needs a car on the
 * road, which it brings in by enabling the car's handler. The car list tests read the shared
 * VX_PlayerCars instance from a chosen resource folder, so they clear the resources before
 * fetching it and again when done.
 */
#include "GameplayFixture.h"

#include "content/templates/Cars.h"
#include "game/gameplay/T_Canvas.h"
#include "game/gameplay/VX_PlayerCars.h"
#include "game/gameplay/tutorailOnetime.h"
#include "game/gameplay/wait3Sec.h"

#include <ostream>

namespace {

using engine::Prefs;

// The level and controller type go into the preferences; tilt and buttons are what is expected
// back, namely which of the two finger hints shows after the delay.
struct HintCase {
    int level;
    int controllerType;
    bool tilt, buttons;
};
void PrintTo(const HintCase& c, std::ostream* os) {
    *os << "level " << c.level << (c.controllerType == 1 ? " tilt" : " buttons");
}

class ControlHints : public ::testing::TestWithParam<HintCase> {
protected:
    TestWorld world;
    // The in-memory preferences are opened in the constructor, because the test body writes its
    // keys before it adds the component that reads them.
    ControlHints() { Prefs::openInMemory(); }
};

TEST_P(ControlHints, SteeringHintOnlyInLevelTwoShootPanelAlwaysAfterFourSeconds) {
    const auto& c = GetParam();
    Prefs::setInt("Currentlevel", c.level);
    Prefs::setInt("ControllerType", c.controllerType);
    auto& h = world.spawn("Hints").add<wait3Sec>();
    // The loop goes over the addresses of the component's pointers, so each assignment lands in
    // the component itself. The objects start hidden: one found active later was shown by
    // wait3Sec.
    for (auto* ref : {&h.FingerTilt, &h.FingerBtn, &h.shootpanel}) {
        auto& o = world.spawn("Hint");
        o.setActive(false);
        *ref = &o;
    }
    // The delay is bracketed: at 3.9 s nothing may show, and at 4.1 s the shoot panel must, on
    // whatever level.
    world.advance(3.9);
    EXPECT_FALSE(h.shootpanel->activeSelf());
    world.advance(0.2);
    EXPECT_TRUE(h.shootpanel->activeSelf());
    EXPECT_EQ(h.FingerTilt->activeSelf(), c.tilt);
    EXPECT_EQ(h.FingerBtn->activeSelf(), c.buttons);
    // OffBtn has to leave both finger hints hidden, also on the levels where neither was showing.
    h.OffBtn();
    EXPECT_FALSE(h.FingerTilt->activeSelf());
    EXPECT_FALSE(h.FingerBtn->activeSelf());
}

// Level 2 is tried with both controller types, and its neighbours 1 and 3 must show neither finger
// hint.
INSTANTIATE_TEST_SUITE_P(Levels, ControlHints,
                         ::testing::Values(HintCase{2, 1, true, false}, HintCase{2, 0, false, true},
                                           HintCase{1, 1, false, false}, HintCase{3, 0, false, false}));

// Level 2's steering hint sits over the car: it goes once the player steers, or five seconds after
// the car is on the road whatever they do (the hint may come up under the loading screen, before
// the car); a touch of the wheel too small to be steering leaves it up.
struct HintGoneCase {
    const char* name;
    int controllerType;
    double carAfter; // seconds from the hint to the car on the road
    float steer;     // the car's steering from 1 s after the hint shows, 0 for none
    double shownFor; // seconds the hint stays up once the car is there: 1 when it goes as it steers
};
void PrintTo(const HintGoneCase& c, std::ostream* os) { *os << c.name; }

class SteeringHintGoes : public ::testing::TestWithParam<HintGoneCase> {
protected:
    TestWorld world;
    SteeringHintGoes() {
        // The player's car is reached through a static, so shared state is reset before a case
        // puts its own car in the world.
        game::SharedStatics::resetAll();
        Prefs::openInMemory();
    }
};

TEST_P(SteeringHintGoes, OnceThePlayerSteersOrAfterAFewSeconds) {
    const auto& c = GetParam();
    Prefs::setInt("Currentlevel", 2);
    Prefs::setInt("ControllerType", c.controllerType);
    world.spawn("Dashboard").add<engine::VehicleDashboard>();
    auto& carObject = world.spawn("Car");
    auto& car = carObject.add<engine::VehicleController>();
    car.setEnabled(false); // the test steers it
    auto& handler = carObject.add<VX_PlayerHandler>();
    // A disabled handler stands for a car that is not on the road yet; enabling it later is what
    // makes playerCar() return this car.
    handler.setEnabled(c.carAfter == 0.0);
    auto& h = world.spawn("Hints").add<wait3Sec>();
    for (auto* ref : {&h.FingerTilt, &h.FingerBtn, &h.shootpanel}) {
        auto& o = world.spawn("Hint");
        o.setActive(false);
        *ref = &o;
    }
    auto& hint = c.controllerType == 1 ? *h.FingerTilt : *h.FingerBtn;
    // Just past the delay, so the hint has been up for about 0.05 s when the timing below begins.
    world.advance(wait3Sec::kDelay + 0.05);
    ASSERT_TRUE(hint.activeSelf());
    // In the loading screen case six seconds pass without a car. That is longer than the five
    // second limit, so a limit counted from the hint instead of from the car would fail here.
    if (c.carAfter > 0.0) {
        world.advance(c.carAfter);
        EXPECT_TRUE(hint.activeSelf()) << "no car yet";
        handler.setEnabled(true);
    }
    // The times below are counted from the car's arrival, so they mean nothing unless this car is
    // the registered one.
    ASSERT_EQ(VX_PlayerHandler::playerCar(), &car);
    world.advance(1.0);
    EXPECT_TRUE(hint.activeSelf());
    car.steerInput = c.steer;
    // For shownFor 5 the rest is 4 s: 3.9 s more brings the car's time to 4.9 s with the hint
    // still up, and the 0.2 s below crosses five. For shownFor 1 the rest is 0, the block is
    // skipped and the hint must go within 0.2 s of steering.
    if (const double left = c.shownFor - 1.0; left > 0.2) {
        world.advance(left - 0.1);
        EXPECT_TRUE(hint.activeSelf()) << "just before it goes";
    }
    world.advance(0.2);
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_TRUE(h.shootpanel->activeSelf()) << "the shoot panel stays";
}

INSTANTIATE_TEST_SUITE_P(Hints, SteeringHintGoes,
                         ::testing::Values(HintGoneCase{"TiltNeverSteered", 1, 0.0, 0.f, 5.0},
                                           HintGoneCase{"TiltSteersLeft", 1, 0.0, -0.8f, 1.0},
                                           HintGoneCase{"ButtonsSteerRight", 0, 0.0, 1.f, 1.0},
                                           HintGoneCase{"ADriftIsNoSteering", 1, 0.0, 0.1f, 5.0},
                                           HintGoneCase{"UnderTheLoadingScreen", 1, 6.0, 0.f, 5.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TutorialHint, StaysUntilSeenAboveOne) {
    TestWorld world;
    Prefs::openInMemory();
    auto& hint = world.spawn("Tutorial");
    auto& t = world.spawn("Closer").add<tutorailOnetime>();
    t.tutorial1 = &hint;
    Prefs::setInt("GLYPE", 1); // exactly 1 is not "seen"
    world.frames(2);
    EXPECT_TRUE(hint.activeSelf());
    // The stored 50 is above one, and the hint goes within the call itself, with no frame in
    // between.
    t.SetPalyerPref();
    EXPECT_EQ(Prefs::getInt("GLYPE"), 50);
    EXPECT_FALSE(hint.activeSelf());
    hint.setActive(true); // shown again by anything else: the closer keeps it away
    world.frames(1);
    EXPECT_FALSE(hint.activeSelf());
}

TEST_F(GameplayTest, TimeOneStartsTheRunAndHidesTheTutorialCanvas) {
    auto& tutorial = world.spawn("TutorialCanvas");
    tutorial.add<T_Canvas>();
    // The controller is never handed the tutorial object here; TimeOne has to reach it through its
    // T_Canvas.
    gp->TimeOne();
    EXPECT_TRUE(gp->player);
    EXPECT_FALSE(tutorial.activeSelf());
}

// The shipped car list against the car templates.
TEST(CarList, EightCarsFirstTwoFreePricesRisingEachADrivableCar) {
    TestWorld world;
    // The list names its cars by template, and a name without a template fails the list, so the
    // templates are registered before the list is first fetched.
    content::registerCarTemplates();
    engine::Resources::clear();
    engine::Resources::setRoot(HG_SOURCE_DIR "/assets");
    auto& list = VX_PlayerCars::instance();
    ASSERT_EQ(list.cars.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const Cars& car = list.cars[size_t(i)];
        EXPECT_EQ(car.playerCar.name, "Car" + std::to_string(i + 1));
        // A price of zero or below means free. From index 2 on each car must cost strictly more
        // than the one before it, so two equal prices fail.
        if (i < 2) {
            EXPECT_LE(car.price, 0) << i;
        } else {
            EXPECT_GT(car.price, list.cars[size_t(i - 1)].price) << i;
        }
        // The cars stand 10 units apart along x, which keeps their bodies from overlapping in the
        // shared world.
        auto& go = engine::instantiate(car.playerCar, {float(i) * 10, 0, 0}, {});
        EXPECT_EQ(go.name(), "Car" + std::to_string(i + 1) + "(Clone)");
        EXPECT_EQ(go.tag(), "Player");
        EXPECT_TRUE(go.getComponent<VX_PlayerHandler>());
        EXPECT_TRUE(go.getComponent<engine::VehicleController>());
        EXPECT_TRUE(go.getComponent<engine::Rigidbody>());
    }
    // car() checks its index at both ends and returns null, unlike the plain indexing into cars
    // above.
    EXPECT_EQ(list.car(8), nullptr);
    EXPECT_EQ(list.car(-1), nullptr);
    engine::Resources::clear();
}

TEST(CarList, UnknownCarTemplateFailsTheListWithOneLogLine) {
    TestWorld world;
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "VX_Assets");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the list is read.
    std::ofstream(dir.path() / "VX_Assets" / "VX_PlayerCars.json")
        << R"({"cars":[{"playerCar":"NoSuchCar"}]})";
    engine::Resources::clear();
    engine::Resources::setRoot(dir.path());
    engine::logging::clear();
    // The list is fetched twice, here and on the next line, yet one log line is expected: a failed
    // load must not be reported again at each access.
    EXPECT_TRUE(VX_PlayerCars::instance().cars.empty());
    EXPECT_EQ(VX_PlayerCars::instance().car(0), nullptr);
    EXPECT_EQ(engine::logging::take().size(), 1u);
    engine::Resources::clear();
    // The root is put back because the temporary folder does not outlive this test.
    engine::Resources::setRoot(HG_SOURCE_DIR "/assets");
}

} // namespace
