/*
 * Derives speed from how far the object moved between frames, smooths it, and maps its share of
 * topSpeed to pitch and volume.
 */
#include "game/presentation/EngineHum.h"

void EngineHum::start() {
    auto* src = getComponent<engine::AudioSource>();
    if (!src) src = &gameObject().add<engine::AudioSource>();
    src->loop = true;
    if (!src->isPlaying()) src->play();
}

void EngineHum::update() {
    float dt = engine::World::current().time().deltaTime;
    engine::Vector3 p = transform().position();
    // The first frame has no earlier position to measure from, and a zero dt cannot be divided by.
    if (haveLast_ && dt > 0.f) {
        // 0.5 units in 0.02 s is 25 a second, times 3.6 is 90 km/h.
        float measured = (p - last_).magnitude() / dt * 3.6f;
        // Smoothed, so a single long frame does not make the engine scream.
        speedKmh += (measured - speedKmh) * engine::clamp01(dt * 6.f);
    }
    last_ = p;
    haveLast_ = true;
    if (auto* src = getComponent<engine::AudioSource>()) {
        float k = engine::clamp01(topSpeed > 0.f ? speedKmh / topSpeed : 0.f);
        src->pitch = engine::lerp(idlePitch, topPitch, k);
        src->setVolume(engine::lerp(idleVolume, topVolume, k));
    }
}
