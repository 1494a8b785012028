/*
 * Places two cameras from their target's current position and turns and pulses a set of lights; a
 * camera without a target stays where it is.
 */
#include "game/presentation/ShowcaseRigs.h"

#include <cmath>
#include <numbers>

using engine::Quaternion;
using engine::Time;
using engine::Vector3;

void cam_routation::lateUpdate() {
    if (!target && !targetTag.empty())
        if (auto* tagged = engine::findWithTag(targetTag)) target = &tagged->transform();
    auto* t = target.get();
    if (!t) return;
    // Wrapping at 360 keeps the angle small, so it loses no precision however long the menu stays
    // open.
    angle = std::fmod(angle + speed * Time::deltaTime(), 360.f);
    // Angle 0 gives (0, 0, -radius), behind the target along world z; the target's own heading
    // plays no part.
    const Vector3 around = Quaternion::euler(0.f, angle, 0.f) * Vector3{0.f, 0.f, -radius};
    const Vector3 centre = t->position();
    transform().setPosition(centre + around + Vector3{0.f, height, 0.f});
    transform().lookAt(centre + Vector3{0.f, lookHeight, 0.f});
}

void CameraRig::lateUpdate() {
    auto* t = target.get();
    if (!t) return;
    // The exponential share makes the easing independent of frame rate: sharpness 4 over 0.1 s
    // closes 1 - e^-0.4, about a third of the gap.
    const float k = 1.f - std::exp(-sharpness * Time::deltaTime());
    const Vector3 wanted = t->position() + offset;
    transform().setPosition(engine::lerp(transform().position(), wanted, k));
    transform().lookAt(t->position() + lookAhead);
}

void LightRig::update() {
    auto& self = transform();
    self.setRotation(self.rotation() * Quaternion::euler(0.f, speed * Time::deltaTime(), 0.f));
    if (pulseSeconds <= 0.f) return;
    const float phase = std::sin(2.f * std::numbers::pi_v<float> * Time::time() / pulseSeconds);
    // Maps the sine from -1..1 to 0..1, so limits of 0.8 and 1.4 give 1.1 at phase 0.
    const float intensity = minIntensity + (maxIntensity - minIntensity) * 0.5f * (1.f + phase);
    for (auto& l : lights)
        if (auto* light = l.get()) light->intensity = intensity;
}
