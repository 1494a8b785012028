#pragma once
// The garage camera: circles the turntable at a set distance and height; dragging across the
// garage's backdrop swings it round the car while the orbit key is the primary pointer.
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/ui/PointerEvent.h"

enum class OrbitKey { None, PrimaryPointer };

class GarageOrbitCamera : public engine::Behaviour {
public:
    HG_COMPONENT(GarageOrbitCamera)
    HG_FIELD(engine::Ref<engine::Transform>, target);
    HG_FIELD(engine::Ref<engine::Transform>, cameraRig);
    HG_FIELD(OrbitKey, orbitKey, OrbitKey::PrimaryPointer);
    HG_FIELD(float, distance, 7.f);
    HG_FIELD(float, height, 1.2f);
    HG_FIELD(float, yaw, 35.f);
    HG_FIELD(float, pitch, 14.f);
    HG_FIELD(float, degreesPerPixel, 0.25f);
    HG_FIELD(float, minPitch, 4.f);
    HG_FIELD(float, maxPitch, 40.f);

    static void describe(engine::Operations<GarageOrbitCamera>&) {}

    void lateUpdate() override;
    void onDrag(const engine::PointerEvent& e) override;
};
