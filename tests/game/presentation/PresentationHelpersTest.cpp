// The small presentation helpers: each does its one visual thing.
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/presentation/CamAni.h"
#include "game/presentation/ColorLerper.h"
#include "game/presentation/FPSScript.h"
#include "game/presentation/Followers.h"
#include "game/presentation/ObjectHelpers.h"
#include "game/presentation/Rotators.h"
#include "game/presentation/ShowcaseRigs.h"
#include "game/presentation/UiHelpers.h"
#include "support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>

using engine::Color;
using engine::Prefs;
using engine::Vector3;

namespace {

// Heading in degrees. Whole turns are lost, so a spin of 600 degrees has to be compared as 240.
float yaw(const engine::GameObject& go) { return go.transform().eulerAngles().y; }

TEST(CamAni, HandsOverToTheGameplayCameraAfterTheIntroExceptOnLevelTwo) {
    struct Case {
        int level;
        double switchesBy; // seconds of game time
        double notBefore;
    };
    // Level 2 must switch within 0.05 s. Level 3 must still be waiting at 4.3 s and have switched
    // by 4.45 s, which brackets the length of the intro.
    for (const Case c : {Case{2, 0.05, 0.0}, Case{3, 4.45, 4.3}}) {
        SCOPED_TRACE(c.level);
        TestWorld world;
        Prefs::openInMemory();
        Prefs::setInt("Currentlevel", c.level);
        auto& gameplayCam = world.spawn("GameplayCamera");
        auto& cam = gameplayCam.add<engine::Camera>();
        cam.setEnabled(false);
        auto& hud = world.spawn("Hud");
        hud.setActive(false);
        auto& intro = world.spawn("IntroCamera");
        auto& ani = intro.add<CamAni>();
        ani.camenable = &gameplayCam;
        ani.enablekro = &hud;
        // Skipped for level 2, which has no waiting time to check.
        if (c.notBefore > 0) {
            world.advance(c.notBefore);
            EXPECT_FALSE(cam.enabled());
            EXPECT_FALSE(hud.activeSelf());
        }
        // Only the rest of the window is advanced: 4.45 - 4.3 = 0.15 s for level 3.
        world.advance(c.switchesBy - c.notBefore);
        EXPECT_TRUE(cam.enabled());
        EXPECT_TRUE(hud.activeSelf());
        world.frames(1);
        // The search covers hidden objects too, so null means the intro camera was destroyed and
        // not merely switched off.
        EXPECT_EQ(world.find("IntroCamera", true), nullptr);
    }
}

TEST(Rotators, EachTurnsAtItsOwnPaceAndOnlyTheFanDependsOnTheFrameRate) {
    // One second of game time at two frame rates: degrees turned by each spinner.
    struct Case {
        double frame;
        float fan, itself, ui;
    };
    // The fan turns 10 degrees a frame, so one second gives 300 degrees at 30 frames and 600 at
    // 60. The other two scale with time and reach the same angle at both rates.
    for (const Case c : {Case{1.0 / 30, 300.f, 90.f, 30.f}, Case{1.0 / 60, 600.f, 90.f, 30.f}}) {
        SCOPED_TRACE(1.0 / c.frame);
        TestWorld world(c.frame);
        auto& fan = world.spawn("Fan");
        fan.add<rotate_fan>();
        auto& itself = world.spawn("Turntable");
        itself.add<rotate_itself>().speed = 90.f;
        auto& ui = world.spawn("Spinner");
        auto& rot = ui.add<UIROTATOR>();
        // Rounded because the division may land just under a whole number, and plain truncation
        // would then drop a frame.
        world.frames(int(std::lround(1.0 / c.frame)));
        // Both sides are brought into 0 to 360 before comparing: 600 becomes 240, and adding 360
        // first keeps a negative reading from staying negative.
        EXPECT_NEAR(std::fmod(yaw(fan) + 360.f, 360.f), std::fmod(c.fan, 360.f), 0.01f);
        EXPECT_NEAR(yaw(itself), c.itself, 0.5f);
        EXPECT_NEAR(rot.Rotate, c.ui, 0.5f);
        EXPECT_NEAR(ui.transform().eulerAngles().z, c.ui, 0.5f);
        // The test never sets this field; the component has to find its own transform.
        EXPECT_EQ(rot.trans.get(), &ui.transform());
    }
}

TEST(Rotators, RotateAndMoveSlidesAlongXAboutOnceAFrameWhileEnabled) {
    TestWorld world;
    auto& go = world.spawn("Slider", {0, 1, 2});
    auto& mover = go.add<RotateAndMove>();
    mover.speed = 5.f;
    world.frames(61);
    const Vector3 p = go.transform().position();
    // Steps of 5 x 0.02 = 0.1 make 6 units over 60 steps. The tolerance is two steps, because the
    // number of steps that fall within 61 frames is not fixed exactly.
    EXPECT_NEAR(p.x, 5.f * 0.02f * 60.f, 5.f * 0.02f * 2.f);
    EXPECT_FLOAT_EQ(p.y, 1.f);
    EXPECT_FLOAT_EQ(p.z, 2.f);
    // Despite its name the component must leave the rotation alone.
    EXPECT_EQ(go.transform().rotation(), engine::Quaternion::identity());
    mover.setEnabled(false);
    world.frames(10);
    EXPECT_FLOAT_EQ(go.transform().position().x, p.x);
    // Enabled again it goes on at the same pace, not twice as fast.
    mover.setEnabled(true);
    world.frames(61);
    // Measured from where it stopped. Had the first run's stepping survived beside the new one,
    // the distance would be near 12 instead of 6.
    EXPECT_NEAR(go.transform().position().x - p.x, 6.f, 0.2f);
}

TEST(Followers, FollowTheirTargetOrTheCameraEveryFrame) {
    TestWorld world;
    auto& cam = world.spawn("Main Camera", {0, 5, -10});
    cam.setTag("MainCamera");
    cam.add<engine::Camera>();
    cam.transform().setEulerAngles({20, 35, 0});
    auto& target = world.spawn("Target", {3, 0, 40});
    auto& follower = world.spawn("Follower");
    auto& f = follower.add<FollowCamera>();
    f.target = &target.transform();
    // The offset is subtracted from the target: (3, 0, 40) minus (1, -2, 3) gives (2, 2, 37). A
    // negative y therefore lifts the follower.
    f.offset = {1, -2, 3};
    auto& sign = world.spawn("Sign");
    sign.add<BillBoard>();
    world.frames(1);
    EXPECT_EQ(follower.transform().position(), (Vector3{2, 2, 37}));
    // The sign takes on the camera's rotation; it does not turn to face the camera's position.
    EXPECT_LT(engine::angle(sign.transform().rotation(), cam.transform().rotation()), 0.01f);
    target.transform().setPosition({0, 0, 0});
    world.frames(1);
    EXPECT_EQ(follower.transform().position(), (Vector3{-1, 2, -3}));
}

TEST(ColorLerper, ReachesTheEndColourOnceOrSwingsWithTheSine) {
    // Red to blue, so the blue channel alone reads as the fraction of the blend.
    const Color from{1, 0, 0, 1}, to{0, 0, 1, 1};
    struct Case {
        bool repeatable;
        double at;
        float blue; // expected blue channel: the blend fraction
    };
    // The one-shot rows follow elapsed time x speed, held at 1. The repeating rows follow speed x
    // sine of the time: 2 x sin(0.25) is about 0.49, while sin(4) is about -0.76 and is held at 0.
    const Case cases[] = {
        {false, 0.25, 0.5f}, // speed 2: half way after a quarter second
        {false, 0.5, 1.f},   // there after 1 / speed
        {false, 3.0, 1.f},   // and stays
        {true, 0.25, std::min(1.f, 2.f * std::sin(0.25f))},
        {true, 4.0, 0.f}, // sine negative: held at the start colour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.repeatable << " at " << c.at);
        TestWorld world(1.0 / 100);
        auto& go = world.spawn("Lamp");
        go.add<engine::MeshRenderer>().setSharedMaterial(std::make_shared<engine::Material>("Lamp"));
        auto& lerper = go.add<ColorLerper>();
        lerper.startColor = from;
        lerper.endColor = to;
        lerper.speed = 2.f;
        lerper.repeatable = c.repeatable;
        world.frames(1); // first run takes the start time
        world.advance(c.at);
        // One frame of 0.01 s at speed 2 moves the blend by 0.02, so the tolerance of 0.03 allows
        // for being a frame out.
        EXPECT_NEAR(go.getComponent<engine::MeshRenderer>()->material()->color().b, c.blue, 0.03f);
    }
}

TEST(ObjectHelpers, ParticlesPlayWhenShownControlsHideTheirObjectAndWaypointsVanish) {
    TestWorld world;
    auto& sparks = world.spawn("Sparks");
    sparks.setActive(false);
    auto& ps = sparks.add<engine::ParticleSystem>();
    // With the system's own autoplay off, only the helper can have started it. No frame runs
    // between showing the object and the check, so it must start during activation.
    ps.playOnAwake = false;
    sparks.add<playthis>();
    sparks.setActive(true);
    EXPECT_TRUE(ps.isPlaying());

    auto& panel = world.spawn("Panel");
    // The object hidden is the one that carries the component, not its parent.
    panel.add<parentdisbale>().DisableParent();
    EXPECT_FALSE(panel.activeSelf());

    auto& marker = world.spawn("Waypoint");
    auto& mesh = marker.add<engine::MeshRenderer>();
    marker.add<Waypoint>();
    world.frames(1);
    EXPECT_FALSE(mesh.enabled());
}

TEST(UiHelpers, TheLevelListOpensNearTheLevelPlaying) {
    struct Case {
        int level;
        float value;
    };
    // The rows fit level / 60 - 0.02, held at 0: level 30 gives 0.48, level 60 gives 0.98, and
    // level 1 would fall just below zero.
    for (const Case c : {Case{1, 0.f}, Case{30, 0.48f}, Case{60, 0.98f}}) {
        SCOPED_TRACE(c.level);
        TestWorld world;
        Prefs::openInMemory();
        Prefs::setInt("Currentlevel", c.level);
        auto& go = world.spawn("LevelScrollbar");
        auto& bar = go.add<engine::Scrollbar>();
        go.add<LevelListScroll>();
        world.frames(1);
        EXPECT_NEAR(bar.value(), c.value, 1e-4f);
    }
}

TEST(UiHelpers, AReleasedButtonNamesItselfInTheLog) {
    TestWorld world;
    auto& go = world.spawn("PlayButton");
    auto& d = go.add<detectButton>();
    // Cleared after the setup, so the single line expected below can only come from the button
    // release.
    engine::logging::clear();
    d.onPointerUp({});
    ASSERT_EQ(engine::logging::lines().size(), 1u);
    EXPECT_EQ(engine::logging::lines()[0], "Name  : PlayButton");
}

TEST(ShowcaseRigs, TheMenuCameraCirclesTheCarLookingAtIt) {
    TestWorld world;
    auto& car = world.spawn("ShowcaseCar", {0, 0, 12});
    auto& camObject = world.spawn("MenuCamera");
    auto& orbit = camObject.add<cam_routation>();
    orbit.target = &car.transform();
    orbit.speed = 90.f;
    world.frames(1);
    const Vector3 start = camObject.transform().position();
    world.advance(1.0);
    const Vector3 later = camObject.transform().position();
    for (const Vector3 p : {start, later}) {
        // The offset from the car on the ground plane: the car's z of 12 is taken off and the
        // height dropped, so its length can be compared with the radius. Checking both moments
        // shows the distance holds while the camera moves.
        const Vector3 flat{p.x, 0.f, p.z - 12.f};
        EXPECT_NEAR(flat.magnitude(), orbit.radius, 1e-3f);
        EXPECT_NEAR(p.y, orbit.height, 1e-4f);
    }
    // One second at 90 degrees a second, plus 90 / 60 = 1.5 degrees from the frame run before it.
    EXPECT_NEAR(orbit.angle, 90.f + 1.5f, 2.f); // the first frame's step too
    const Vector3 look = (car.transform().position() + Vector3{0, orbit.lookHeight, 0} - later).normalized();
    // Both vectors have unit length, so a dot product above 0.9999 means the camera points within
    // about 0.8 degrees of the spot lookHeight above the car.
    EXPECT_GT(dot(camObject.transform().forward(), look), 0.9999f);
}

TEST(ShowcaseRigs, TheCameraRigClosesOnItsSubjectAndTheLightRigSweepsAndBreathes) {
    TestWorld world;
    auto& subject = world.spawn("Subject", {0, 0, 50});
    auto& rigObject = world.spawn("CameraRig", {0, 10, 0});
    auto& rig = rigObject.add<CameraRig>();
    rig.target = &subject.transform();
    world.advance(3.0);
    // The first vector is scaled to zero, which leaves (0, 3, 42): 3 units above the subject and 8
    // behind it. Three seconds must be enough to close the gap to within 0.01.
    EXPECT_LT(distance(rigObject.transform().position(), Vector3{0, 50, 50} * 0.f + Vector3{0, 3, 42}),
              0.01f);

    auto& lightsObject = world.spawn("LightRig");
    auto& lightRig = lightsObject.add<LightRig>();
    auto& light = world.spawn("Spot", {}, &lightsObject.transform()).add<engine::Light>();
    lightRig.lights = {&light};
    // Starting values outside the expected range, so that the first samples replace them.
    float lo = 10.f, hi = 0.f;
    // 300 frames are five seconds, which must be long enough for the intensity to reach both its
    // lowest and its highest value.
    for (int i = 0; i < 300; ++i) {
        world.frames(1);
        lo = std::min(lo, light.intensity);
        hi = std::max(hi, light.intensity);
    }
    EXPECT_NEAR(lo, lightRig.minIntensity, 0.02f);
    EXPECT_NEAR(hi, lightRig.maxIntensity, 0.02f);
    EXPECT_NEAR(yaw(lightsObject), 100.f, 1.f); // 20 degrees a second for 5 seconds
}

TEST(FPSScript, CountsFramesOfRealTimeAndShowsOnlyWhenToggled) {
    TestWorld world(1.0 / 50);
    auto& go = world.spawn("FPS");
    auto& text = go.add<engine::Text>();
    auto& counter = go.add<FPSScript>();
    world.advance(1.1);
    // 1.1 s is 55 frames at this rate, so a result of 50 shows a rate per second and not a plain
    // count of frames since the start.
    EXPECT_NEAR(counter.fps, 50.f, 0.5f);
    EXPECT_EQ(text.text, "FPS 50");
    // The label's text is kept up to date even while it is hidden, so it is already right when
    // first toggled on.
    EXPECT_FALSE(text.enabled());
    counter.Toggle();
    EXPECT_TRUE(text.enabled());
    counter.Toggle();
    EXPECT_FALSE(text.enabled());
}

} // namespace
