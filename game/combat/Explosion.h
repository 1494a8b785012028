#pragma once
// An explosion effect that throws the bodies around it and plays one of its sounds. It hurts no one.
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

#include <vector>

class Explosion : public engine::Behaviour {
public:
    HG_COMPONENT(Explosion)
    HG_FIELD(int, Force, 1000);
    HG_FIELD(int, Radius, 10);
    HG_FIELD(std::vector<engine::AudioClipPtr>, Sounds);

    static constexpr float kUpwards = 3.f;

    void start() override;
};

// Debris thrown out of a blast: Num pieces around the point, each pushed at random within Force
// and gone after LifeTimeObject seconds.
class ExplosionObject : public engine::Behaviour {
public:
    HG_COMPONENT(ExplosionObject)
    HG_FIELD(engine::Vector3, Force);
    HG_FIELD(engine::Template, Prefab);
    HG_FIELD(int, Num, 0);
    HG_FIELD(int, Scale, 20);
    HG_FIELD(float, LifeTimeObject, 2.f);
    HG_FIELD(bool, RandomScale, false);

    static constexpr float kLife = 0.2f;

    void start() override;
};
