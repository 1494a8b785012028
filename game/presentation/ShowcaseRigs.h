#pragma once
// The menu's showcase pieces: the camera that circles the car on show, a camera rig that keeps
// a moving subject framed, and a light rig that sweeps its lights round the stage.
#include "engine/core/Engine.h"
#include "engine/render/Light.h"

#include <string>
#include <vector>

// Circles `target` at `radius` and `height`, `speed` degrees a second, looking at it. Without a
// target it circles the first object tagged `targetTag`, so it can wait for a car that joins later.
class cam_routation : public engine::Behaviour {
public:
    HG_COMPONENT(cam_routation)
    HG_FIELD(engine::Ref<engine::Transform>, target);
    HG_FIELD(std::string, targetTag);
    HG_FIELD(float, radius, 7.f);
    HG_FIELD(float, height, 2.5f);
    HG_FIELD(float, speed, 12.f);
    HG_FIELD(float, lookHeight, 0.6f);
    HG_FIELD(float, angle, 0.f); // degrees round the target, 0 = straight behind it
    static void describe(engine::Operations<cam_routation>&) {}
    void lateUpdate() override;
};

// Keeps `target` framed: eases to `offset` from it (in world axes) and looks `lookAhead` beyond it.
class CameraRig : public engine::Behaviour {
public:
    HG_COMPONENT(CameraRig)
    HG_FIELD(engine::Ref<engine::Transform>, target);
    HG_FIELD(engine::Vector3, offset, 0.f, 3.f, -8.f);
    HG_FIELD(engine::Vector3, lookAhead, 0.f, 0.8f, 4.f);
    HG_FIELD(float, sharpness, 4.f); // per second
    static void describe(engine::Operations<CameraRig>&) {}
    void lateUpdate() override;
};

// Sweeps its lights round its own y at `speed` degrees a second and breathes their intensity
// between `minIntensity` and `maxIntensity` once every `pulseSeconds`.
class LightRig : public engine::Behaviour {
public:
    HG_COMPONENT(LightRig)
    using Lights = std::vector<engine::Ref<engine::Light>>;
    HG_FIELD(Lights, lights);
    HG_FIELD(float, speed, 20.f);
    HG_FIELD(float, minIntensity, 0.8f);
    HG_FIELD(float, maxIntensity, 1.4f);
    HG_FIELD(float, pulseSeconds, 4.f);
    static void describe(engine::Operations<LightRig>&) {}
    void update() override;
};
