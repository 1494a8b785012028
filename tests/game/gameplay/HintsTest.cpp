#include "GameplayFixture.h"

#include "content/templates/Cars.h"
#include "game/gameplay/T_Canvas.h"
#include "game/gameplay/VX_PlayerCars.h"
#include "game/gameplay/tutorailOnetime.h"
#include "game/gameplay/wait3Sec.h"

namespace {

using engine::Prefs;

struct HintCase {
    int level;
    int controllerType;
    bool tilt, buttons;
};

class ControlHints : public ::testing::TestWithParam<HintCase> {
protected:
    TestWorld world;
    ControlHints() { Prefs::openInMemory(); }
};

TEST_P(ControlHints, SteeringHintOnlyInLevelTwoShootPanelAlwaysAfterFourSeconds) {
    const auto& c = GetParam();
    Prefs::setInt("Currentlevel", c.level);
    Prefs::setInt("ControllerType", c.controllerType);
    auto& h = world.spawn("Hints").add<wait3Sec>();
    for (auto* ref : {&h.FingerTilt, &h.FingerBtn, &h.shootpanel}) {
        auto& o = world.spawn("Hint");
        o.setActive(false);
        *ref = &o;
    }
    world.advance(3.9);
    EXPECT_FALSE(h.shootpanel->activeSelf());
    world.advance(0.2);
    EXPECT_TRUE(h.shootpanel->activeSelf());
    EXPECT_EQ(h.FingerTilt->activeSelf(), c.tilt);
    EXPECT_EQ(h.FingerBtn->activeSelf(), c.buttons);
    h.OffBtn();
    EXPECT_FALSE(h.FingerTilt->activeSelf());
    EXPECT_FALSE(h.FingerBtn->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, ControlHints,
                         ::testing::Values(HintCase{2, 1, true, false}, HintCase{2, 0, false, true},
                                           HintCase{1, 1, false, false}, HintCase{3, 0, false, false}));

TEST(TutorialHint, StaysUntilSeenAboveOne) {
    TestWorld world;
    Prefs::openInMemory();
    auto& hint = world.spawn("Tutorial");
    auto& t = world.spawn("Closer").add<tutorailOnetime>();
    t.tutorial1 = &hint;
    Prefs::setInt("GLYPE", 1); // exactly 1 is not "seen"
    world.frames(2);
    EXPECT_TRUE(hint.activeSelf());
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
    gp->TimeOne();
    EXPECT_TRUE(gp->player);
    EXPECT_FALSE(tutorial.activeSelf());
}

// The shipped car list against the car templates.
TEST(CarList, EightCarsFirstTwoFreePricesRisingEachADrivableCar) {
    TestWorld world;
    content::registerCarTemplates();
    engine::Resources::clear();
    engine::Resources::setRoot(HG_SOURCE_DIR "/assets");
    auto& list = VX_PlayerCars::instance();
    ASSERT_EQ(list.cars.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const Cars& car = list.cars[size_t(i)];
        EXPECT_EQ(car.playerCar.name, "Car" + std::to_string(i + 1));
        if (i < 2) {
            EXPECT_LE(car.price, 0) << i;
        } else {
            EXPECT_GT(car.price, list.cars[size_t(i - 1)].price) << i;
        }
        auto& go = engine::instantiate(car.playerCar, {float(i) * 10, 0, 0}, {});
        EXPECT_EQ(go.name(), "Car" + std::to_string(i + 1) + "(Clone)");
        EXPECT_EQ(go.tag(), "Player");
        EXPECT_TRUE(go.getComponent<VX_PlayerHandler>());
        EXPECT_TRUE(go.getComponent<engine::VehicleController>());
        EXPECT_TRUE(go.getComponent<engine::Rigidbody>());
    }
    EXPECT_EQ(list.car(8), nullptr);
    EXPECT_EQ(list.car(-1), nullptr);
    engine::Resources::clear();
}

TEST(CarList, UnknownCarTemplateFailsTheListWithOneLogLine) {
    TestWorld world;
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "VX_Assets");
    std::ofstream(dir.path() / "VX_Assets" / "VX_PlayerCars.json")
        << R"({"cars":[{"playerCar":"NoSuchCar"}]})";
    engine::Resources::clear();
    engine::Resources::setRoot(dir.path());
    engine::logging::clear();
    EXPECT_TRUE(VX_PlayerCars::instance().cars.empty());
    EXPECT_EQ(VX_PlayerCars::instance().car(0), nullptr);
    EXPECT_EQ(engine::logging::take().size(), 1u);
    engine::Resources::clear();
    engine::Resources::setRoot(HG_SOURCE_DIR "/assets");
}

} // namespace
