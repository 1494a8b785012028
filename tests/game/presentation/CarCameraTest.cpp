// The car camera on a car that slides along the road at a set velocity: the glide before it
// follows, the three views and their fall-backs, the easing at low and top speed, the bank
// against a slide, the listener, and the drift after the crash.
#include "engine/audio/AudioListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/presentation/VX_CarCamera.h"
#include "support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>

using engine::Vector3;

namespace {

constexpr float kKmh = 1.f / 3.6f; // m/s per km/h

class CarCameraTest : public ::testing::Test {
protected:
    TestWorld world;
    engine::GameObject* car = nullptr;
    engine::Rigidbody* body = nullptr;
    VX_PlayerHandler* handler = nullptr;
    VX_CarCamera* camera = nullptr;
    engine::Camera* lens = nullptr;

    CarCameraTest() {
        VX_CarCamera::Instance.reset();
        VX_CarCamera::NosCameraEffect = 0.f;
        VX_PlayerHandler::OnPlayerSpawned.clear();
        VX_PlayerHandler::OnPlayerDied.clear();
        auto& cam = world.spawn("Main Camera", {1.75f, 4.f, -10.f});
        lens = &cam.add<engine::Camera>();
        camera = &cam.add<VX_CarCamera>();
        camera->camerahight = 0.5f;
    }

    // A car at the spawn point with its view markers (either may be left out), driving straight
    // along the road. Its controller only tells the camera which car drives.
    void spawnCar(bool tpsMarker = true, bool hoodMarker = true, float kmh = 100.f) {
        car = &world.spawn("Car1(Clone)", {1.75f, 0.6f, 0.f});
        body = &car->add<engine::Rigidbody>();
        body->setUseGravity(false);
        car->add<engine::VehicleController>().setEnabled(false);
        handler = &car->add<VX_PlayerHandler>();
        handler->setEnabled(false);
        if (tpsMarker) world.spawn(VX_CarCamera::kTpsMarker, {1.75f, 3.2f, -7.f}, &car->transform());
        if (hoodMarker) world.spawn(VX_CarCamera::kHoodMarker, {1.75f, 1.5f, 0.8f}, &car->transform());
        body->setVelocity({0, 0, kmh * kKmh});
        VX_PlayerHandler::OnPlayerSpawned.raise(*handler);
    }
    Vector3 camPos() const { return camera->transform().position(); }
    Vector3 marker(const char* name) const { return car->transform().find(name)->position(); }
    // Runs until past the glide and the approach ramp, the camera settled behind the car.
    void settle(double seconds = 4.0) { world.advance(seconds); }
};

TEST_F(CarCameraTest, GlidesForwardAtThreeUnitsASecondUntilItFollows) {
    spawnCar();
    world.frames(1);
    const Vector3 before = camPos();
    world.advance(1.0); // still inside the first 1.5 s
    EXPECT_NEAR(camPos().z - before.z, 3.f, 0.1f);
    EXPECT_NEAR(camPos().x, before.x, 1e-4f);
    EXPECT_NEAR(camPos().y, before.y, 1e-4f);
}

TEST_F(CarCameraTest, ViewButtonCyclesThirdPersonTopHoodAndEachViewSettlesWhereItBelongs) {
    spawnCar();
    settle();
    struct Step {
        CameraMode mode;
        float fov;
    };
    const Step steps[] = {{CameraMode::Top, 60.f}, {CameraMode::FPS, 65.f}, {CameraMode::TPS, 70.f}};
    EXPECT_EQ(camera->cameraMode, CameraMode::TPS);
    for (const auto& s : steps) {
        SCOPED_TRACE(int(s.mode));
        camera->ChangeCamera();
        world.advance(3.0);
        EXPECT_EQ(camera->cameraMode, s.mode);
        EXPECT_NEAR(lens->fieldOfView, s.fov, 0.1f);
        const Vector3 c = camPos();
        const Vector3 carAt = car->transform().position();
        switch (s.mode) {
        case CameraMode::Top:
            // Beside the centre line, high, behind the car along its view.
            EXPECT_NEAR(c.x, 10.f, 0.05f);
            EXPECT_NEAR(c.y, 8.5f, 0.05f);
            EXPECT_LT(c.z, carAt.z - 4.f);
            EXPECT_NEAR(camera->transform().eulerAngles().x, 33.f, 0.1f);
            break;
        case CameraMode::FPS:
            EXPECT_LT(distance(c, marker(VX_CarCamera::kHoodMarker)), 1e-3f);
            break;
        case CameraMode::TPS:
            EXPECT_NEAR(c.x, carAt.x, 0.05f);
            EXPECT_NEAR(c.y, marker(VX_CarCamera::kTpsMarker).y + 0.5f, 0.1f);
            EXPECT_LT(c.z, carAt.z);
            EXPECT_NEAR(camera->transform().eulerAngles().x, 7.5f, 0.1f);
            break;
        }
    }
}

TEST_F(CarCameraTest, AViewWhoseMarkerTheCarLacksHandsOverAtOnce) {
    struct Case {
        bool tps, hood;
        int presses; // view button presses from third person
        CameraMode shown;
    };
    const Case cases[] = {
        {true, false, 2, CameraMode::TPS}, // no hood marker: back to third person
        {false, true, 0, CameraMode::FPS}, // no third-person marker: the hood view
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tps ? "no hood marker" : "no third-person marker");
        if (car) engine::destroy(car);
        camera->cameraSwitchCount = 0;
        camera->playerCar.reset();
        world.frames(1);
        spawnCar(c.tps, c.hood);
        settle(2.0);
        for (int i = 0; i < c.presses; ++i)
            camera->ChangeCamera();
        world.frames(3);
        EXPECT_EQ(camera->cameraMode, c.shown);
        world.frames(30);
        EXPECT_EQ(camera->cameraMode, c.shown);
    }
}

TEST_F(CarCameraTest, TheThirdPersonViewBanksAgainstASideSlideAndLevelsWhenStraight) {
    spawnCar();
    settle();
    EXPECT_NEAR(std::remainder(camera->transform().eulerAngles().z, 360.f), 0.f, 0.05f);
    // Sliding right at 2 m/s banks the view about 2 degrees per m/s to the left (a little less:
    // the banked view's own right axis takes some of the forward speed back).
    body->setVelocity({2.f, 0.f, 100.f * kKmh});
    world.advance(4.0);
    const float roll = std::remainder(camera->transform().eulerAngles().z, 360.f);
    EXPECT_LT(roll, -3.f);
    EXPECT_GT(roll, -4.f);
    body->setVelocity({-2.f, 0.f, 100.f * kKmh});
    world.advance(4.0);
    EXPECT_GT(std::remainder(camera->transform().eulerAngles().z, 360.f), 3.f);
}

TEST_F(CarCameraTest, TheCameraTrailsAsCloselyAtTopSpeedAsAtLowSpeed) {
    // The lag behind the marker, once the camera has settled at a steady speed.
    auto lagAt = [this](float kmh) {
        body->setVelocity({0, 0, kmh * kKmh});
        world.advance(6.0);
        EXPECT_NEAR(camera->speed, kmh, kmh * 0.02f);
        return marker(VX_CarCamera::kTpsMarker).z - camPos().z;
    };
    spawnCar(true, true, 40.f);
    settle(1.5);
    const float slow = lagAt(40.f);
    const float fast = lagAt(200.f);
    // The approach quickens with the car, so the camera trails its marker by the same short
    // distance at 40 and at 200 km/h (a fixed approach would trail five times as far).
    EXPECT_GT(slow, 0.5f);
    EXPECT_LT(slow, 1.5f);
    EXPECT_NEAR(fast, slow, 0.25f);
}

TEST_F(CarCameraTest, SmoothApproachKeepsItsPlaceWithoutHistoryOrSpeed) {
    const Vector3 here{1, 2, 3}, past{1, 2, 2}, pastTarget{1, 3, 9}, target{1, 3, 10};
    struct Case {
        const char* what;
        Vector3 p, q, r;
        float s, dt;
    };
    const Case still[] = {{"no past position", {}, pastTarget, target, 10.f, 0.016f},
                          {"no past target", past, {}, target, 10.f, 0.016f},
                          {"no target", past, pastTarget, {}, 10.f, 0.016f},
                          {"no frame time", past, pastTarget, target, 10.f, 0.f},
                          {"no speed yet", past, pastTarget, target, 0.f, 0.016f}};
    for (const auto& c : still) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VX_CarCamera::smoothApproach(here, c.p, c.q, c.r, c.s, c.dt), here);
    }
    // A target that stands still is approached by the fraction e^-(s dt) of the gap left.
    const Vector3 fixed{0, 0, 10};
    const Vector3 next = VX_CarCamera::smoothApproach(here, {0, 0, 4}, fixed, fixed, 30.f, 0.02f);
    EXPECT_NEAR(next.z, 10.f - 6.f * std::exp(-0.6f), 1e-4f);
}

TEST_F(CarCameraTest, TheListenerRidesAtTheCarsSideOfTheRoadAndTheCameraDriftsOnAfterTheCrash) {
    spawnCar();
    settle();
    auto* ears = camera->audioListener.get();
    ASSERT_NE(ears, nullptr);
    EXPECT_EQ(ears->name(), VX_CarCamera::kListenerName);
    EXPECT_NE(ears->getComponent<engine::AudioListener>(), nullptr);
    car->transform().setPosition(car->transform().position() + Vector3{3.f, 0, 0});
    world.frames(1);
    EXPECT_NEAR(ears->transform().position().x, car->transform().position().x, 1e-4f);
    EXPECT_NEAR(ears->transform().position().z, camPos().z, 1e-4f);

    world.frames(10);
    const float pace = camera->currentT;
    ASSERT_GT(pace, 0.f);
    VX_PlayerHandler::OnPlayerDied.raise(*handler);
    body->setVelocity({}); // the wreck stops; the camera does not
    world.frames(1);
    for (int i = 0; i < 5; ++i) {
        const float z = camPos().z;
        world.frames(1);
        EXPECT_NEAR(camPos().z - z, pace, 1e-3f);
    }
}

TEST_F(CarCameraTest, WithoutASpawnReportTheCameraFindsTheCarThatDrives) {
    car = &world.spawn("Car1(Clone)", {1.75f, 0.6f, 0.f});
    body = &car->add<engine::Rigidbody>();
    body->setUseGravity(false);
    car->add<engine::VehicleController>().setEnabled(false);
    world.spawn(VX_CarCamera::kTpsMarker, {1.75f, 3.2f, -7.f}, &car->transform());
    body->setVelocity({0, 0, 100.f * kKmh});
    world.frames(1);
    EXPECT_EQ(camera->playerCar.get(), &car->transform());
    EXPECT_EQ(camera->playerRigid.get(), body);
    ASSERT_TRUE(camera->tpsCam);
    settle();
    EXPECT_EQ(camera->cameraMode, CameraMode::TPS);
    EXPECT_LT(camPos().z, car->transform().position().z);
}

} // namespace
