#pragma once
// The gameplay camera. It follows the player's car in one of three views (behind and above, high
// top view, hood), easing toward its target faster the faster the car goes, banks against the
// car's sideways slide, blends its field of view toward the view's own, carries the listener
// along the car, and after the player's death drifts on along the road.
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/presentation/CameraMode.h"

class VX_PlayerHandler;

class VX_CarCamera : public engine::Behaviour {
public:
    HG_COMPONENT(VX_CarCamera)
    static inline engine::Ref<VX_CarCamera> Instance;
    // How far the third-person marker is pulled back while nitro is held (see nosEffect).
    static inline float NosCameraEffect = 0.f;

    // The car's view markers, children of the car template.
    static constexpr const char* kTpsMarker = "TPSCam";
    static constexpr const char* kHoodMarker = "HoodCam";
    static constexpr const char* kListenerName = "Audio Listener";
    // The camera only glides forward until this long after the scene load, then its approach
    // ramps up over kApproachRamp seconds.
    static constexpr float kFollowDelay = 1.5f;
    static constexpr float kApproachRamp = 0.85f;
    static constexpr float kGlideSpeed = 3.f;

    HG_FIELD(CameraMode, cameraMode, CameraMode::TPS);
    HG_FIELD(int, cameraSwitchCount, 0);
    HG_FIELD(float, CameraDis, 0.f);
    HG_FIELD(float, camerahight, 0.f);
    HG_FIELD(engine::Ref<engine::GameObject>, audioListener);
    HG_FIELD(engine::Ref<engine::Transform>, hoodCam);
    HG_FIELD(engine::Ref<engine::Transform>, tpsCam);
    HG_FIELD(float, targetFieldOfView, 50.f);
    HG_FIELD(float, topFOV, 60.f);
    HG_FIELD(float, tpsFOV, 70.f);
    HG_FIELD(float, fpsFOV, 65.f);
    HG_FIELD(engine::Ref<engine::Transform>, playerCar);
    HG_FIELD(engine::Ref<engine::Rigidbody>, playerRigid);
    HG_FIELD(bool, gameover, false);
    HG_FIELD(engine::Ref<engine::Camera>, cam);
    HG_FIELD(engine::Vector3, targetPosition, 0.f, 0.f, 50.f);
    HG_FIELD(engine::Vector3, pastFollowerPosition);
    HG_FIELD(engine::Vector3, pastTargetPosition);
    HG_FIELD(float, distance, 8.f);
    HG_FIELD(float, height, 8.5f);
    HG_FIELD(float, rotation, 30.f);
    HG_FIELD(float, currentT, 0.f);
    HG_FIELD(float, oldT, 0.f);
    HG_FIELD(float, speed, 0.f);
    HG_FIELD(float, maxShakeAmount, 0.00025f);
    HG_FIELD(float, CameraTiltAmount, 2.f);
    HG_FIELD(bool, NosPressed, false);

    static void describe(engine::Operations<VX_CarCamera>& ops);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;

    void OnPlayerSpawned(VX_PlayerHandler& handler);
    void OnPlayerCrashed();
    void ChangeCamera();
    void ChaseTarget();
    void nosEffect();
    void SetNosCameraValue(float value);

    // The eased step toward `target` from the last frame's position and target, at approach
    // speed `s` over frame time `dt`; `current` when there is nothing to ease from.
    static engine::Vector3 smoothApproach(engine::Vector3 current, engine::Vector3 pastPosition,
                                          engine::Vector3 pastTarget, engine::Vector3 target, float s,
                                          float dt);

private:
    void follow();
    void thirdPersonView();
    void topView();
    void hoodView();
    // A view whose marker the car lacks hands over to the next one.
    void skipMissingView();
    float sideways() const;
    float ramp() const;

    engine::Event<VX_PlayerHandler&>::Token spawned_ = 0;
    engine::Event<VX_PlayerHandler&>::Token died_ = 0;
};
