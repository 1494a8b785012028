/*
 * Checks what a run does to the player's car and its display: engine state, steering mode, kill
 * count and the road underneath. The driving tests extend the shared gameplay scene with a second
 * car that has a vehicle controller; they save their choices first and then call StartGameplay,
 * which spawns the chosen car. The road test needs none of that and moves a bare object through
 * its own world.
 */
#include "GameplayFixture.h"

#include "content/templates/Cars.h"
#include "game/gameplay/CarControls.h"
#include "game/gameplay/DashboardKillCounter.h"

namespace {

using engine::Prefs;

// Unlike the fixture's own test car, this one carries a VehicleController, which the engine and
// steering checks read.
const engine::Template kDrivenCar{"DrivenCar", [](engine::GameObject& root) {
                                      root.add<engine::Rigidbody>().setUseGravity(false);
                                      root.add<engine::BoxCollider>().size = {2, 1, 4};
                                      root.add<engine::VehicleController>();
                                      root.add<VX_PlayerHandler>();
                                  }};

// Makes the saved selection point at the car with a vehicle controller, so StartGameplay spawns
// that one.
class DrivenCarTest : public GameplayTest {
protected:
    DrivenCarTest() {
        engine::registerTemplate(kDrivenCar);
        // Replaces the one-car list written by the base fixture. The stream is a temporary and
        // closes at the end of the statement, so the file is complete before the cached resources
        // are dropped. Indexes count from 0, so 1 picks DrivenCar.
        std::ofstream(assets.path() / "VX_Assets" / "VX_PlayerCars.json")
            << R"({"cars":[{"playerCar":"TestCar"},{"playerCar":"DrivenCar"}]})";
        engine::Resources::clear();
        Prefs::setInt("SelectedPlayerCarIndex", 1);
    }
    // The controller type is static and would otherwise carry over into the next test.
    ~DrivenCarTest() override { engine::VehicleSettings::controllerType = engine::ControllerType::Keyboard; }
    // Valid only after a run has spawned the car, because both the handler and its controller are
    // dereferenced unchecked.
    engine::VehicleController& controller() { return *handler().carController; }
};

TEST_F(DrivenCarTest, SpawnedCarRunsItsEngineAndTheDeathStopsIt) {
    gp->StartGameplay();
    ASSERT_TRUE(handler().carController);
    EXPECT_TRUE(controller().engineRunning);
    EXPECT_TRUE(controller().controlEnabled) << "the player can steer during the count-in";
    // No frame runs between this call and the checks, so the engine must stop within the call
    // itself.
    handler().OnGameOver(0.1f);
    EXPECT_FALSE(controller().engineRunning);
    EXPECT_TRUE(controller().controlEnabled) << "the death leaves the control flag alone";
}

struct SteeringCase {
    const char* name;
    bool gameSettings; // the game's own vehicle settings, else a keyboard controller
    int controllerTypeKey;
    int controlKey; // what the control-choice selector shows; it must not steer
    bool accelerometer;
    bool buttonsShown;
};
void PrintTo(const SteeringCase& c, std::ostream* os) { *os << c.name; }

class Steering : public DrivenCarTest, public ::testing::WithParamInterface<SteeringCase> {
protected:
    // Initialised after the base class, so the world already exists, and before the test body, so
    // the buttons are in place when the run starts.
    CarControls& controls = [this]() -> CarControls& {
        auto& c = world.spawn("SteeringButtons").add<CarControls>();
        c.steerLeft = &world.spawn("SteerLeft");
        c.steerRight = &world.spawn("SteerRight");
        return c;
    }();
};

TEST_P(Steering, TheSavedChoiceSteersTheCarAndShowsOrHidesTheButtons) {
    const auto& c = GetParam();
    // Registering the game's templates is what brings in the game's own vehicle settings. Where a
    // case skips it, the type stays Keyboard and a saved ControllerType of 1 must not turn the
    // accelerometer on.
    engine::VehicleSettings::controllerType = engine::ControllerType::Keyboard;
    if (c.gameSettings) content::registerCarTemplates(); // as the game starts
    Prefs::setInt("ControllerType", c.controllerTypeKey);
    Prefs::setInt("control", c.controlKey);
    gp->StartGameplay();
    // The buttons are updated by their component as frames run, so one frame has to pass before
    // they are read.
    world.frames(1);
    EXPECT_EQ(controller().useAccelerometerForSteering, c.accelerometer);
    EXPECT_EQ(controls.steerLeft->activeSelf(), c.buttonsShown);
    EXPECT_EQ(controls.steerRight->activeSelf(), c.buttonsShown);
}

// The tilt and button cases come in pairs that differ in the control key alone and expect the same
// outcome, which shows that ControllerType decides.
INSTANTIATE_TEST_SUITE_P(
    Modes, Steering,
    ::testing::Values(SteeringCase{"Tilt", true, 1, 0, true, false},
                      SteeringCase{"Buttons", true, 0, 0, false, true},
                      SteeringCase{"TiltWhateverTheSelectorShows", true, 1, 1, true, false},
                      SteeringCase{"ButtonsWhateverTheSelectorShows", true, 0, 1, false, true},
                      SteeringCase{"KeyboardControllerKeepsItsFlag", false, 1, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A switch to tilt while a steering button is held hides the buttons and lets go of the steering,
// which a hidden button could never do.
TEST_F(Steering, ASwitchToTiltWhileAButtonIsHeldLetsGo) {
    content::registerCarTemplates();
    Prefs::setInt("ControllerType", 0);
    gp->StartGameplay();
    world.frames(1);
    controls.SteerLeftDown();
    world.advance(0.5);
    // Left is negative. This confirms that the button really had the steering before the switch is
    // made.
    ASSERT_LT(controller().steerInput, -0.5f);
    Prefs::setInt("ControllerType", 1);
    // SteerLeftUp or the like is never called, so the return to zero has to come from the switch.
    world.advance(1.0);
    EXPECT_FALSE(controls.steerLeft->activeSelf());
    EXPECT_NEAR(controller().steerInput, 0.f, 0.05f);
}

TEST_F(DrivenCarTest, CarOutsideGameplayCarriesItsHandlerSwitchedOff) {
    // With the dashboard gone, the scene no longer counts as gameplay for a newly built car.
    engine::destroy(engine::find("Dashboard"));
    world.frames(1);
    int spawned = 0;
    // Subscribed before the car is built, so a spawn event raised during instantiation would be
    // counted.
    VX_PlayerHandler::OnPlayerSpawned.subscribe([&](VX_PlayerHandler&) { ++spawned; });
    auto& car = engine::instantiate(kDrivenCar, {40, 0, 0}, {});
    auto* h = car.getComponent<VX_PlayerHandler>();
    EXPECT_FALSE(h->enabled());
    EXPECT_EQ(spawned, 0);
    EXPECT_FALSE(car.getComponent<engine::VehicleController>()->engineRunning);
    world.advance(6);
    EXPECT_NEAR(car.transform().position().x, 40.f, 1e-3f) << "no recovery either";
}

// The count travels from the car's handler to both the label and the dashboard text. After a
// second spawn the counter has to read the new handler, whose count is 0, and not hold on to the 3
// of the old one.
TEST_F(GameplayTest, KillCounterFollowsTheLatestCar) {
    auto& hud = *engine::find("Dashboard");
    auto& label = world.spawn("KillText").add<engine::Text>();
    auto& counter = hud.add<DashboardKillCounter>();
    counter.killText = &label;
    gp->StartGameplay();
    handler().EnemiesKilled = 3;
    world.advance(0.05);
    EXPECT_EQ(label.text, "3");
    EXPECT_EQ(hud.getComponent<engine::VehicleDashboard>()->killText, "3");

    gp->SpawnCar(); // a new car starts from nothing
    world.frames(1);
    world.advance(0.05);
    EXPECT_EQ(label.text, "0");
}

} // namespace

namespace {

// Moves the car along z and follows three pieces of 100, each covering its own z up to z + 100. A
// piece that falls behind is shifted by the whole row, 300, which keeps the row free of gaps.
TEST(RoadPool, PiecesBehindTheCarMoveToTheFrontOfTheRow) {
    TestWorld world;
    auto& car = world.spawn("Car", {0, 0, 0});
    auto& pool = world.spawn("Road").add<VX_RoadPooling>();
    pool.pieceLength = 100;
    pool.target = &car.transform();
    std::vector<engine::GameObject*> pieces;
    for (int i = 0; i < 3; ++i) {
        pieces.push_back(&world.spawn("Piece", {0, 0, -100.f + 100.f * float(i)}));
        pool.pieces.push_back(pieces.back());
    }
    world.frames(1);
    EXPECT_FLOAT_EQ(pieces[0]->transform().position().z, -100.f) << "the piece just behind stays";
    // Piece 0 covers -100 to 0. With the car at 0 its end was level with the car; at 1 it has been
    // passed, so it moves from -100 to 200.
    car.transform().setPosition({0, 0, 1.f});
    world.frames(1);
    EXPECT_FLOAT_EQ(pieces[0]->transform().position().z, 200.f);
    // With road kept behind the car, a piece waits until it is that far behind.
    pool.keepBehind = 30.f;
    // Piece 1 ends at 100, so here it is 29 behind and within the 30 to keep. At 131 it is 31
    // behind and moves from 0 to 300.
    car.transform().setPosition({0, 0, 129.f});
    world.frames(1);
    EXPECT_FLOAT_EQ(pieces[1]->transform().position().z, 0.f) << "29 m behind the car: it stays";
    car.transform().setPosition({0, 0, 131.f});
    world.frames(1);
    EXPECT_FLOAT_EQ(pieces[1]->transform().position().z, 300.f);
    pool.keepBehind = 0.f;
    car.transform().setPosition({0, 0, 750.f}); // a jump far ahead still finds road under the car
    world.frames(1);
    // Each piece has to end at or past the car and start less than one row ahead of it, so a
    // single frame must make up several row lengths.
    for (auto* p : pieces) {
        const float z = p->transform().position().z;
        EXPECT_GE(z + 100.f, 750.f);
        EXPECT_LT(z, 750.f + 300.f);
    }
    // A car that goes back (reversing, thrown back by a crash) finds the road under it again.
    pool.keepBehind = 30.f;
    // The row must begin at least 30 behind the car but no more than one further piece back. For a
    // car at 700 that means a start between 570 and 670. A span of exactly 300 shows that the
    // pieces still join up.
    for (const float back : {700.f, 640.f, 120.f, -40.f}) {
        car.transform().setPosition({0, 0, back});
        world.frames(1);
        float start = 1e9f, end = -1e9f;
        for (auto* p : pieces) {
            start = std::min(start, p->transform().position().z);
            end = std::max(end, p->transform().position().z + 100.f);
        }
        EXPECT_LE(start, back - 30.f) << "car at " << back;
        EXPECT_GE(start, back - 130.f) << "car at " << back;
        EXPECT_FLOAT_EQ(end - start, 300.f) << "car at " << back;
    }
    pool.keepBehind = 0.f;
    // So far down the road that a float no longer grows by a row length: the frame still ends.
    car.transform().setPosition({0, 0, 1e11f});
    world.frames(1);
    for (auto* p : pieces)
        EXPECT_GE(p->transform().position().z + 100.f, 1e11f * 0.999f);
}

} // namespace
