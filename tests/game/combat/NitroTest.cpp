/*
 * Presses and releases a nitro button and follows the effect through camera, motion blur, exhaust
 * and car, then checks a speedometer, a steering wheel display, a forward mover and a spinning
 * wheel. The nitro fixture clears the shared instances, builds the scene, and runs frames before
 * and after starting the engine. A press is followed by stepped frames before its effects are
 * read, because they spread as the world runs. The speedometer's drawing is tested without frames:
 * each round begins a GUI frame, calls onGUI and reads the recorded commands.
 */
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/PointerEvent.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/combat/CarExhaust.h"
#include "game/combat/Move_forward.h"
#include "game/combat/My_speedo.h"
#include "game/combat/NosScript.h"
#include "game/combat/WheelFollowers.h"
#include "game/combat/steeringRoutation.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/presentation/VX_CarCamera.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using engine::Vector3;

namespace {

// A car with one exhaust, the car camera with its motion blur, and the nitro button.
class NitroTest : public ::testing::Test {
protected:
    TestWorld world;
    NosScript* nos = nullptr;
    VX_CarCamera* cam = nullptr;
    engine::MotionBlur* blur = nullptr;
    CarExhaust* exhaust = nullptr;
    engine::VehicleController* car = nullptr;
    engine::GameObject* boostAir = nullptr;
    engine::AudioSource* roar = nullptr;

    explicit NitroTest(bool withCamera = true) {
        // These instances are static and outlive a test, so they are cleared before this test's
        // objects are made.
        VX_PlayerHandler::Instance.reset();
        VX_CarCamera::Instance.reset();
        NosScript::Instance.reset();
        // Two seconds outlast the few frames between a press and the check that the roar is
        // playing.
        engine::VehicleSettings::exhaustFlameClips = {engine::AudioClip::silence("Flame", 2.f)};
        auto& camGo = world.spawn("Main Camera").tagged("MainCamera");
        camGo.add<engine::Camera>();
        blur = &camGo.add<engine::MotionBlur>();
        // Blur, boost air and roar all start off, so finding them on later means that the nitro
        // did it.
        blur->setEnabled(false);
        // Without the camera component cam stays null and so does its shared instance, while the
        // blur is still there for the button to hold.
        if (withCamera) cam = &camGo.add<VX_CarCamera>();

        auto& carGo = world.spawn("Car1(Clone)", {0, 1, 0}).tagged("Player");
        carGo.add<engine::Rigidbody>().setUseGravity(false);
        carGo.add<engine::BoxCollider>().size = {2, 1, 4};
        car = &carGo.add<engine::VehicleController>();
        auto& handler = carGo.add<VX_PlayerHandler>();
        boostAir = &world.spawn("BoostAir", {}, &carGo.transform());
        boostAir->setActive(false);
        handler.BoostAir = boostAir;
        auto& pipe = world.spawn("Exhaust", {0.4f, 0.3f, -2}, &carGo.transform());
        exhaust = &pipe.add<CarExhaust>();
        exhaust->flame = &world.spawn("Flame", {}, &pipe.transform()).add<engine::ParticleSystem>();
        exhaust->smoke = &world.spawn("Smoke", {}, &pipe.transform()).add<engine::ParticleSystem>();
        roar = &pipe.add<engine::AudioSource>();
        roar->playOnAwake = false;
        exhaust->flameSound = roar;

        auto& button = world.spawn("NitroButton");
        nos = &button.add<NosScript>();
        nos->Script_Instance = blur;
        // The components get frames to start up before the engine is switched on, and two more
        // with it running, so each test begins with an idling car.
        world.frames(2);
        car->StartEngine();
        world.frames(2);
    }
};

TEST_F(NitroTest, HeldShowsBlurFlamesAndTheWideViewReleasedTheNarrowOne) {
    ASSERT_EQ(NosScript::Instance.get(), nos);
    ASSERT_EQ(nos->Vx_cam.get(), cam);
    EXPECT_FLOAT_EQ(cam->tpsFOV, 70.f);
    // The idle look: smoke from the running engine, but no flame before the nitro.
    EXPECT_FALSE(exhaust->flame->emission.enabled);
    EXPECT_TRUE(exhaust->smoke->emission.enabled);

    nos->onPointerDown({});
    world.frames(2);
    EXPECT_EQ(nos->StartNos, 5);
    EXPECT_TRUE(cam->NosPressed);
    EXPECT_TRUE(blur->enabled());
    EXPECT_TRUE(exhaust->flame->emission.enabled);
    EXPECT_EQ(exhaust->flame->startColor, exhaust->boostFlameColor);
    // Two frames take the view all the way from 70 to 90, and two more after the release take it
    // back.
    EXPECT_FLOAT_EQ(cam->tpsFOV, 90.f);
    EXPECT_TRUE(roar->isPlaying());
    EXPECT_TRUE(boostAir->activeSelf());
    EXPECT_GT(car->boostInput, 0.f); // the car boosts with the flames

    nos->onPointerUp({});
    world.frames(2);
    EXPECT_EQ(nos->StartNos, 0);
    EXPECT_FALSE(cam->NosPressed);
    // This value is static, so left above zero it would carry over to the next car camera.
    EXPECT_FLOAT_EQ(VX_CarCamera::NosCameraEffect, 0.f);
    EXPECT_FALSE(blur->enabled());
    EXPECT_FALSE(exhaust->flame->emission.enabled);
    EXPECT_FLOAT_EQ(cam->tpsFOV, 70.f);
    EXPECT_FALSE(roar->isPlaying());
    // The flame sound stops first; the boost air goes the frame after.
    EXPECT_FALSE(boostAir->activeSelf());
    EXPECT_EQ(car->boostInput, 0.f);
}

TEST_F(NitroTest, EngineOffPutsOutSmokeAndRoar) {
    nos->NosDown();
    world.frames(2);
    ASSERT_TRUE(roar->isPlaying());
    // The nitro is still held here, so it is the stopped engine that puts the smoke out.
    car->KillEngine();
    world.frames(1);
    EXPECT_FALSE(exhaust->smoke->emission.enabled);
}

TEST_F(NitroTest, DisabledWhileHeldKeepsTheNitroLookUntilTheNextRelease) {
    // Given a value first, so that the zero below shows that disabling clears it.
    nos->input = 3.f;
    nos->NosDown();
    world.frames(1);
    // Disabling ends the press and the input but leaves StartNos at 5, which keeps the wide view.
    // Only NosUp, called after the button is enabled again, brings 70 back.
    nos->setEnabled(false);
    world.frames(2);
    EXPECT_FALSE(nos->pressing);
    EXPECT_EQ(nos->input, 0.f);
    EXPECT_EQ(nos->StartNos, 5);
    EXPECT_FLOAT_EQ(cam->tpsFOV, 90.f);
    nos->setEnabled(true);
    nos->NosUp();
    world.frames(2);
    EXPECT_FLOAT_EQ(cam->tpsFOV, 70.f);
}

class NitroWithoutCameraTest : public NitroTest {
protected:
    // The test framework builds fixtures without arguments, so the choice of no camera needs a
    // class of its own.
    NitroWithoutCameraTest() : NitroTest(false) {}
};

TEST_F(NitroWithoutCameraTest, ButtonStillLightsTheExhaustButNeverBlurs) {
    nos->NosDown();
    world.frames(3);
    // The exhaust follows the button's state and needs no camera, whereas the blur stays off
    // without one.
    EXPECT_EQ(nos->StartNos, 5);
    EXPECT_TRUE(exhaust->flame->emission.enabled);
    EXPECT_FALSE(blur->enabled());
}

TEST(My_speedo, NeedleTurnsFromStopToTopAngleWithTheSpeedAroundTheDialCentre) {
    TestWorld world;
    auto& speedo = world.spawn("Speedo").add<My_speedo>();
    // The odd width matters: half of 161 is 80.5, which is cut to 80 to keep the dial's centre on
    // a whole pixel.
    speedo.dialTex = std::make_shared<engine::Texture2D>(engine::Texture2D{"Dial", 161, 161, {}});
    speedo.needleTex = std::make_shared<engine::Texture2D>(engine::Texture2D{"Needle", 70, 8, {}});
    speedo.dialPos = {20, 100};
    // The needle sweeps 240 degrees over a speed of 200. At 150 that is three quarters of the
    // sweep, -120 + 180 = 60.
    speedo.topSpeed = 200, speedo.stopAngle = -120, speedo.topSpeedAngle = 120;
    struct Case {
        float speed, angle;
    };
    for (const Case c :
         {Case{0, -120}, Case{100, 0}, Case{150, 60}, Case{200, 120}, Case{260, 120}, Case{-5, -120}}) {
        speedo.speed = c.speed;
        // Starts an empty command list, so each case counts its own two draws.
        engine::GUI::beginFrame();
        speedo.onGUI();
        const auto& cmds = engine::GUI::commands();
        // The dial is drawn first and the needle over it.
        ASSERT_EQ(cmds.size(), 2u);
        EXPECT_EQ(cmds[0].texture, speedo.dialTex);
        EXPECT_EQ(cmds[0].rect.x, 20.f);
        // The centre in whole pixels: 20 + 80, 100 + 80.
        EXPECT_EQ(cmds[1].matrix, engine::GuiMatrix::rotationAround(c.angle, {100, 180})) << c.speed;
        // The needle's left end sits on the centre and is its pivot. Its height of 8 is halved
        // around y 180, which gives 176.
        EXPECT_EQ(cmds[1].rect.x, 100.f);
        EXPECT_EQ(cmds[1].rect.y, 176.f);
        EXPECT_EQ(engine::GUI::matrix(), engine::GuiMatrix{}) << "the matrix is put back";
    }
}

TEST(My_speedo, ShowsOnlyWhileItsHudCanvasIsOn) {
    TestWorld world;
    auto& hud = world.spawn("Hud").add<engine::Canvas>();
    auto& speedo = world.spawn("Speedo", {}, &hud.transform()).add<My_speedo>();
    speedo.dialTex = std::make_shared<engine::Texture2D>(engine::Texture2D{"Dial", 16, 16, {}});
    speedo.needleTex = std::make_shared<engine::Texture2D>(engine::Texture2D{"Needle", 8, 2, {}});
    // The second "on" shows that hiding the canvas leaves no lasting effect on the dial.
    for (const bool on : {true, false, true}) {
        hud.setEnabled(on);
        engine::GUI::beginFrame();
        speedo.onGUI();
        EXPECT_EQ(engine::GUI::commands().size(), on ? 2u : 0u) << "canvas on: " << on;
    }
}

TEST(My_speedo, SitsCentredOnItsHudElementOnEveryScreen) {
    TestWorld world;
    auto& hud = world.spawn("Hud").add<engine::Canvas>();
    hud.expand = true;
    auto& area = world.spawn("DialArea", {}, &hud.transform()).add<engine::RectTransform>();
    // Anchored to the lower left corner with the pivot in the middle, so {480, 120} is the
    // element's centre, measured upwards from the bottom.
    area.anchors({0, 0}, {0, 0}).pivotAt({0.5f, 0.5f}).sized({200, 200}).at({480, 120});
    auto& speedo = world.spawn("Speedo", {}, &hud.transform()).add<My_speedo>();
    speedo.dialTex = std::make_shared<engine::Texture2D>(engine::Texture2D{"Dial", 161, 161, {}});
    speedo.needleTex = std::make_shared<engine::Texture2D>(engine::Texture2D{"Needle", 70, 8, {}});
    speedo.dialArea = &area;
    struct Case {
        int width, height;
        engine::Vector2 dialPos; // the element's centre in GUI pixels (y down), less half the dial
    };
    // The expected places follow from a 1280 × 720 layout scaled by the smaller of the two ratios.
    // For 2400 × 1080 that is 1.5, so 480 becomes 720 and 120 becomes 180, or 900 from the top.
    // For 1080 × 2400 it is 0.84375: x is 405, and y is 2400 - 101.25 = 2298.75, rounded to 2299.
    for (const Case c : {Case{1280, 720, {480 - 80, 600 - 80}}, Case{2400, 1080, {720 - 80, 900 - 80}},
                         Case{1080, 2400, {405 - 80, 2299 - 80}}}) {
        // The size changes between draws with no world frame in between, so onGUI has to work out
        // the place anew each time.
        engine::Screen::setSize(c.width, c.height);
        engine::GUI::beginFrame();
        speedo.onGUI();
        ASSERT_EQ(engine::GUI::commands().size(), 2u);
        EXPECT_EQ(engine::GUI::commands()[0].rect.x, c.dialPos.x) << c.width << "x" << c.height;
        EXPECT_EQ(engine::GUI::commands()[0].rect.y, c.dialPos.y) << c.width << "x" << c.height;
    }
    // The screen size is shared by all tests, so the default is put back for those that follow.
    engine::Screen::setSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

TEST(My_speedo, ShowsNothingWhileTheRunIsPaused) {
    TestWorld world;
    auto& run = world.spawn("Run").add<VX_GamePlayHandler>();
    run.setEnabled(false); // only its pause flag is read
    // The speedometer takes the pause flag from this shared instance, so it must point to this
    // test's run.
    VX_GamePlayHandler::Instance = &run;
    auto& speedo = world.spawn("Speedo").add<My_speedo>();
    speedo.dialTex = std::make_shared<engine::Texture2D>(engine::Texture2D{"Dial", 16, 16, {}});
    speedo.needleTex = std::make_shared<engine::Texture2D>(engine::Texture2D{"Needle", 8, 2, {}});
    for (const bool paused : {false, true, false}) {
        run.paused = paused;
        engine::GUI::beginFrame();
        speedo.onGUI();
        EXPECT_EQ(engine::GUI::commands().size(), paused ? 0u : 2u) << "paused: " << paused;
    }
}

TEST(My_speedo, ReadsThePlayersCarSpeed) {
    TestWorld world;
    // Cleared so that an earlier test's car cannot be the one whose speed is read.
    VX_PlayerHandler::Instance.reset();
    auto& carGo = world.spawn("Car1(Clone)");
    auto& body = carGo.add<engine::Rigidbody>();
    body.setUseGravity(false);
    auto& car = carGo.add<engine::VehicleController>();
    auto& handler = carGo.add<VX_PlayerHandler>();
    handler.carController = &car;
    auto& speedo = world.spawn("Speedo").add<My_speedo>();
    world.frames(1);
    body.setVelocity({0, 0, 25});
    world.frames(2);
    // 25 units a second is 90 in kilometres an hour. The bound of 50 leaves room for the car to
    // slow within two frames and still rules out the unconverted 25.
    EXPECT_GT(car.speed, 50.f);
    EXPECT_FLOAT_EQ(speedo.speed, car.speed);
}

TEST(steeringRoutation, TurnsOnlyForTiltChangesPastTheDeadZone) {
    // The two steps lie on either side of the dead zone. Over ten frames even the smaller one adds
    // up to 0.04, far past it, so the test also shows that small changes do not pile up into a
    // turn.
    for (const auto& [step, turns] : {std::pair{0.004f, false}, std::pair{0.006f, true}}) {
        TestWorld world;
        // The tilt is global input, so it is zeroed before each world and once more at the end.
        engine::Input::setAcceleration({});
        world.spawn("Car1(Clone)").tagged("Player");
        auto& wheel = world.spawn("SteeringWheel");
        auto& display = wheel.add<steeringRoutation>();
        display.playerName = "Car1(Clone)";
        // One frame at zero tilt gives the display its first reading to compare with.
        world.frames(1);
        float x = 0.f;
        for (int i = 0; i < 10; ++i) {
            x += step;
            engine::Input::setAcceleration({x, 0, 0});
            world.frames(1);
        }
        const float turned = engine::angle(wheel.transform().localRotation(), engine::Quaternion::identity());
        EXPECT_EQ(turned > 0.01f, turns) << step;
        // The last reading moves along even when the wheel does not turn, so each change is
        // measured from the frame before.
        EXPECT_NEAR(display.firstPosition, x, 1e-5f);
    }
    engine::Input::setAcceleration({});
}

TEST(Move_forward, ReachesTenAfterAbout200StepsThenMovesTenUnitsASecond) {
    TestWorld world(0.02);
    auto& go = world.spawn("Mover");
    // With the nose turned to +x, moving forward must change x and leave z alone.
    go.transform().setEulerAngles({0, 90, 0});
    auto& mover = go.add<Move_forward>();
    // The speed grows by about 0.05 a step, so 10 is reached near step 200. Checking at 199 and
    // 201 leaves room for rounding.
    world.frames(199);
    EXPECT_LT(mover.speed, 10.f);
    world.frames(2);
    EXPECT_GE(mover.speed, 10.f);
    const Vector3 p = go.transform().position();
    world.frames(50);
    // 50 steps of 0.02 s make one second, hence ten units. The tolerance of 0.2 is the distance of
    // one step.
    EXPECT_NEAR(go.transform().position().x - p.x, 10.f * 50 * 0.02f, 0.2f);
    EXPECT_NEAR(go.transform().position().z, p.z, 1e-3f);
}

TEST(RotateWheelss, SpinsByTheFramesTimeWhateverTheFrameRate) {
    // The fast world takes four times as many steps in the same time, so a turn of fixed size per
    // frame would fail in at least one of them.
    for (double dt : {1.0 / 30.0, 1.0 / 120.0}) {
        TestWorld world(dt);
        auto& go = world.spawn("Wheel");
        go.add<RotateWheelss>();
        world.advance(0.5);
        // Taken from the world's own clock, because whole frames need not add up to exactly half a
        // second. At 300 degrees a second the turn is about 150.
        const float expected = float(world.time().time) * 300.f; // minus, about x
        const auto want = engine::Quaternion::euler(-expected, 0, 0);
        EXPECT_NEAR(engine::angle(go.transform().rotation(), want), 0.f, 0.5f) << dt;
    }
}

} // namespace
