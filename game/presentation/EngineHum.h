#pragma once
// The engine note of a car: keeps its audio source on the looping hum, pitched and loudened by
// how fast the car goes (measured from its own movement, so it works for any mover). The car's
// template gives the source its hum clip.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

class EngineHum : public engine::Behaviour {
public:
    HG_COMPONENT(EngineHum)
    float idlePitch = 0.7f, topPitch = 2.2f;
    // km/h where the pitch tops out
    HG_FIELD(float, topSpeed, 200.f);
    float idleVolume = 0.35f, topVolume = 0.8f;
    HG_FIELD(float, speedKmh, 0.f);

    void start() override;
    void update() override;

private:
    engine::Vector3 last_;
    bool haveLast_ = false;
};
