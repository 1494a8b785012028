/*
 * Dragging only changes yaw and pitch; lateUpdate then places the rig from those angles, so it
 * also follows a moving target.
 */
#include "game/menus/GarageOrbitCamera.h"

#include <algorithm>
#include <cmath>

void GarageOrbitCamera::onDrag(const engine::PointerEvent& e) {
    if (orbitKey == OrbitKey::None) return;
    yaw += e.delta.x * degreesPerPixel;
    pitch = std::clamp(pitch - e.delta.y * degreesPerPixel, minPitch, maxPitch);
}

void GarageOrbitCamera::lateUpdate() {
    auto* rig = cameraRig.get();
    auto* focus = target.get();
    if (!rig || !focus) return;
    constexpr float kRad = 3.14159265f / 180.f;
    const engine::Vector3 centre = focus->position() + engine::Vector3{0.f, height, 0.f};
    // Pitch splits the distance into a flat and an upright part: 7 at 14 degrees gives about 6.8
    // out and 1.7 up.
    const float flat = distance * std::cos(pitch * kRad);
    const engine::Vector3 offset{flat * std::sin(yaw * kRad), distance * std::sin(pitch * kRad),
                                 -flat * std::cos(yaw * kRad)};
    rig->setPosition(centre + offset);
    rig->setRotation(engine::Quaternion::lookRotation(centre - (centre + offset)));
}
