/*
 * Moves the gameplay camera late each frame from state gathered elsewhere: the spawn event
 * supplies the car, its body and its markers, fixedUpdate() the smoothed speed, and the switch
 * count the view. lateUpdate() then glides, follows or drifts. While following, a view function
 * sets the rotation, the target position, the camera's place and the wanted field of view. The
 * frame's position and target are recorded only after the move, because smoothApproach() must
 * start from the previous frame's values.
 */
#include "game/presentation/VX_CarCamera.h"

#include "engine/audio/AudioListener.h"
#include "engine/vehicle/VehicleController.h"
#include "game/common/SharedStatics.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/shell/VX_GameProperties.h"

#include <algorithm>
#include <cmath>

using engine::Quaternion;
using engine::Time;
using engine::Vector3;

namespace {
constexpr float kKmhPerMs = 3.6f;
constexpr float kSpeedBlend = 1.5f;
constexpr float kFovBlend = 3.f;
constexpr float kTpsTurn = 2.f;
constexpr float kTopTurn = 100.f;
constexpr float kHoodTurn = 2.f;
constexpr float kTpsPitchShare = 0.25f;
constexpr float kTopPitchExtra = 3.f;
constexpr float kTopSide = 10.f; // the top view watches from beside the centre line
constexpr float kTpsApproachShare = 1.f / 3.f;
constexpr float kTopApproachShare = 1.f / 10.f;
constexpr float kHoodRollShare = 0.5f;
constexpr float kNosGrowth = 1.1f;
constexpr float kNosLimit = 1.3f;
constexpr float kNosRelease = 0.1f;

// Depth-first search by exact name, testing a child before its own children. The root itself is
// not tested, and null means no match.
engine::Transform* findDescendant(engine::Transform& root, std::string_view name) {
    for (auto* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (auto* found = findDescendant(*child, name)) return found;
    }
    return nullptr;
}
} // namespace

void VX_CarCamera::describe(engine::Operations<VX_CarCamera>& ops) {
    using C = VX_CarCamera;
    ops.computed("Instance", [](const C&) { return C::Instance; }).computed("NosCameraEffect", [](const C&) {
        return C::NosCameraEffect;
    });
    ops.operation("ChangeCamera", &C::ChangeCamera)
        .operation("ChaseTarget", &C::ChaseTarget)
        .operation("OnPlayerCrashed", &C::OnPlayerCrashed)
        .operation("nosEffect", &C::nosEffect)
        .operation("SetNosCameraValue", &C::SetNosCameraValue);
}

void VX_CarCamera::awake() { Instance = this; }

void VX_CarCamera::onEnable() {
    // The tokens are kept so that onDisable() can drop these subscriptions; the callbacks capture
    // this and must not outlive the component.
    spawned_ =
        VX_PlayerHandler::OnPlayerSpawned.subscribe([this](VX_PlayerHandler& h) { OnPlayerSpawned(h); });
    died_ = VX_PlayerHandler::OnPlayerDied.subscribe([this](VX_PlayerHandler&) { OnPlayerCrashed(); });
}

void VX_CarCamera::onDisable() {
    VX_PlayerHandler::OnPlayerSpawned.unsubscribe(spawned_);
    VX_PlayerHandler::OnPlayerDied.unsubscribe(died_);
}

void VX_CarCamera::start() {
    // As a child the listener moves with the camera; lateUpdate() then gives it the car's x.
    auto& listener = engine::createObject(kListenerName, &transform());
    listener.add<engine::AudioListener>();
    audioListener = &listener;
}

void VX_CarCamera::OnPlayerSpawned(VX_PlayerHandler& handler) {
    auto& car = handler.transform();
    playerCar = &car;
    playerRigid = handler.gameObject().getComponent<engine::Rigidbody>();
    // A car without one of the markers leaves a null here, which follow() answers by skipping that
    // view.
    hoodCam = findDescendant(car, kHoodMarker);
    tpsCam = findDescendant(car, kTpsMarker);
}

void VX_CarCamera::OnPlayerCrashed() { gameover = true; }

void VX_CarCamera::ChangeCamera() {
    // The count runs 0, 1, 2 and back to 0, matching CameraMode. lateUpdate() copies it to the
    // mode after following, so a new view first shows one frame later.
    cameraSwitchCount += 1;
    if (cameraSwitchCount > 2) cameraSwitchCount = 0;
}

void VX_CarCamera::ChaseTarget() {
    if (gameover || !VX_GameProperties::instance()._shakeCamera) return;
    targetPosition = targetPosition + engine::Random::insideUnitSphere() * speed * maxShakeAmount;
}

void VX_CarCamera::nosEffect() {
    auto* rig = tpsCam.get();
    if (!rig) return;
    const Vector3 p = rig->position();
    rig->setPosition(engine::slerp(p, p - Vector3::forward() * NosCameraEffect, Time::deltaTime()));
}

void VX_CarCamera::SetNosCameraValue(float value) { NosCameraEffect = value; }

void VX_CarCamera::fixedUpdate() {
    // Eases toward the body's speed in km/h: a delta of 0.02 s closes 3 percent of the gap.
    // Without a body the last speed stays.
    if (auto* body = playerRigid.get())
        speed =
            engine::lerp(speed, body->velocity().magnitude() * kKmhPerMs, kSpeedBlend * Time::deltaTime());
}

Vector3 VX_CarCamera::smoothApproach(Vector3 current, Vector3 pastPosition, Vector3 pastTarget,
                                     Vector3 target, float s, float dt) {
    const Vector3 zero{};
    // A vector of exactly zero counts as not recorded yet.
    if (pastPosition == zero || pastTarget == zero || target == zero || dt == 0.f) return current;
    const float t = dt * s;
    // s is 0 while ramp() is 0 or the speed is 0, and the lag below would then be 0 / 0.
    if (t == 0.f) return current;
    // target - u + (p - q + u) e^-t with u = (target - q) / t, written so that a tiny t (the
    // first frames of the approach ramp) does not cancel two huge terms into nonsense.
    const float lag = -std::expm1(-t) / t; // (1 - e^-t) / t, 1 as t goes to 0
    // With t = 1, lag is about 0.632 and e^-1 about 0.368, so a camera at 0 whose target moves
    // from 10 to 12 lands at 12 - 2 * 0.632 - 10 * 0.368, about 7.06.
    return target - (target - pastTarget) * lag + (pastPosition - pastTarget) * std::exp(-t);
}

float VX_CarCamera::sideways() const {
    auto* body = playerRigid.get();
    if (!body) return 0.f;
    // The inverse rotation brings the world velocity into the camera's axes, so x is the slide as
    // the camera sees it, not as the car does.
    return (transform().rotation().inverse() * body->velocity()).x;
}

float VX_CarCamera::ramp() const {
    // Two seconds after the load this is 0.5, and from 2.35 s on it stays at 0.85. It scales the
    // approach speed, so following sets in gently.
    return engine::clamp(Time::timeSinceLevelLoad() - kFollowDelay, 0.f, kApproachRamp);
}

void VX_CarCamera::lateUpdate() {
    auto* controller = engine::VehicleController::Instance.get();
    if (!controller) return;
    if (!playerCar) {
        // No spawn report reached the camera: take the car that drives.
        auto& car = controller->transform();
        playerCar = &car;
        playerRigid = controller->rigidbody();
        hoodCam = findDescendant(car, kHoodMarker);
        tpsCam = findDescendant(car, kTpsMarker);
        return;
    }
    auto* car = playerCar.get();
    auto* body = car->gameObject().getComponent<engine::Rigidbody>();
    if (playerRigid.get() != body) playerRigid = body;
    if (!cam) cam = gameObject().getComponent<engine::Camera>();

    auto& self = transform();
    const float dt = Time::deltaTime();
    if (playerRigid && Time::timeSinceLevelLoad() >= kFollowDelay) {
        // Runs before follow(), so it eases toward the field of view that the previous frame's
        // view asked for.
        if (auto* c = cam.get())
            c->fieldOfView = engine::lerp(c->fieldOfView, targetFieldOfView, kFovBlend * dt);
        if (!gameover) follow();
        // After the crash the camera drifts on at its last pace.
        if (gameover && Time::timeScale() >= 1.f)
            self.setPosition(self.position() + Vector3::forward() * std::max(currentT, 0.f));
        if (cameraSwitchCount >= 0 && cameraSwitchCount <= 2) cameraMode = CameraMode(cameraSwitchCount);
    } else {
        // Reached before the follow delay has passed, and also whenever the car has no rigidbody.
        self.setPosition(self.position() + Vector3::forward() * (kGlideSpeed * dt));
    }

    const Vector3 here = self.position();
    // The top view stands to the side of the road; taking the car's x keeps the listener in line
    // with the car there.
    if (auto* ears = audioListener.get()) ears->transform().setPosition({car->position().x, here.y, here.z});
    pastFollowerPosition = here;
    pastTargetPosition = targetPosition;
    // This frame's step along z, taken before oldT is overwritten; the drift after a crash repeats
    // it.
    currentT = here.z - oldT;
    oldT = here.z;
}

void VX_CarCamera::follow() {
    switch (cameraMode) {
    case CameraMode::TPS:
        if (tpsCam)
            thirdPersonView();
        else
            skipMissingView();
        break;
    case CameraMode::Top:
        topView();
        break;
    case CameraMode::FPS:
        if (hoodCam)
            hoodView();
        else
            skipMissingView();
        break;
    }
}

void VX_CarCamera::skipMissingView() {
    // A count of 0 becomes 2, so a missing third-person marker leads to the hood; 2 becomes 4 and
    // wraps to 0. The view does not move the camera in the frame that skips.
    cameraSwitchCount += 2;
    if (cameraSwitchCount > 2) cameraSwitchCount = 0;
}

void VX_CarCamera::thirdPersonView() {
    auto& self = transform();
    const float dt = Time::deltaTime();
    // A quarter of the pitch is used, so 30 gives 7.5 degrees. The roll opposes the slide: 1 unit
    // a second at a tilt of 2 gives -2 degrees.
    const Quaternion lean = Quaternion::euler(rotation * kTpsPitchShare, 0.f, -sideways() * CameraTiltAmount);
    self.setRotation(engine::lerp(self.rotation(), lean, kTpsTurn * dt));
    const Vector3 marker = tpsCam->position();
    targetPosition = {playerCar->position().x, marker.y + camerahight, marker.z + CameraDis * dt};
    // At 120 km/h with the ramp full, the approach speed is 120 / 3 * 0.85 = 34.
    self.setPosition(smoothApproach(self.position(), pastFollowerPosition, pastTargetPosition, targetPosition,
                                    speed * kTpsApproachShare * ramp(), dt));
    targetFieldOfView = tpsFOV;
    // While held, the effect grows by a tenth each frame until it passes 1.3; released, it falls
    // by 0.1 a frame to 0. Growth multiplies, so 0 stays 0 until SetNosCameraValue() sets a start.
    if (NosPressed && NosCameraEffect <= kNosLimit)
        NosCameraEffect *= kNosGrowth;
    else if (NosCameraEffect > 0.f && !NosPressed)
        NosCameraEffect = std::max(0.f, NosCameraEffect - kNosRelease);
}

void VX_CarCamera::topView() {
    auto& self = transform();
    const float dt = Time::deltaTime();
    self.setRotation(
        engine::lerp(self.rotation(), Quaternion::euler(rotation + kTopPitchExtra, 0.f, 0.f), kTopTurn * dt));
    const Vector3 f = self.forward();
    // Backs away from the car against the view direction, but x is measured from kTopSide, so the
    // camera does not follow the car sideways.
    targetPosition = {kTopSide - f.x * distance, height, playerCar->position().z - f.z * distance};
    self.setPosition(smoothApproach(self.position(), pastFollowerPosition, pastTargetPosition, targetPosition,
                                    speed * kTopApproachShare * ramp(), dt));
    targetFieldOfView = topFOV;
}

void VX_CarCamera::hoodView() {
    auto& self = transform();
    const float dt = Time::deltaTime();
    self.setRotation(engine::lerp(self.rotation(), Quaternion::identity(), kHoodTurn * dt));
    if (VX_GameProperties::instance()._tiltCamera) {
        Vector3 e = self.localEulerAngles();
        // Replaces only the roll, after the easing above has set the rest: a slide of 4 units a
        // second gives -2 degrees.
        e.z = -kHoodRollShare * sideways();
        self.setLocalEulerAngles(e);
    }
    targetPosition = hoodCam->position();
    // Set straight onto the marker, since an eased approach would let the camera lag behind the
    // hood.
    self.setPosition(targetPosition);
    targetFieldOfView = fpsFOV;
}

namespace {
// Back to their start-of-program values, for tests only.
const game::SharedStatics kVX_CarCameraStatics{[] {
    VX_CarCamera::Instance.reset();
    VX_CarCamera::NosCameraEffect = 0.f;
}};
} // namespace
