/*
 * Turns or slides objects by frame time, by a fixed step per frame, or from a routine that lives
 * while the object is enabled.
 */
#include "game/presentation/Rotators.h"

using engine::Quaternion;
using engine::Vector3;

void UIROTATOR::start() { trans = &transform(); }

void UIROTATOR::update() {
    // The angle gathers in Rotate and is set whole, so any tilt about x or y is replaced.
    Rotate += engine::Time::deltaTime() * kDegreesPerSecond;
    if (auto* t = trans.get()) t->setRotation(Quaternion::euler(0.f, 0.f, Rotate));
}

void rotate_fan::update() {
    Vector3 e = transform().eulerAngles();
    e.y += kDegreesPerFrame;
    transform().setEulerAngles(e);
}

void rotate_itself::update() {
    auto& t = transform();
    // Multiplying on the right applies the turn in the object's own axes.
    t.setRotation(t.rotation() * Quaternion::angleAxis(engine::Time::deltaTime() * speed, Vector3::up()));
}

void RotateAndMove::onEnable() { startRoutine(step()); }

void RotateAndMove::onDisable() { stopAllRoutines(); }

engine::Routine RotateAndMove::step() {
    for (;;) {
        co_await engine::seconds(kWait);
        transform().setPosition(transform().position() + Vector3::right() * (speed * kStepShare));
    }
}
