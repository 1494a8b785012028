#pragma once
// Drives a missile: ahead at its speed with a little random wobble, speeding up to its top speed,
// turning toward a target the launcher locked or one it finds itself, and blowing up through its
// damage component half a second before its life runs out.
#include "game/combat/WeaponBase.h"

class MoverMissile : public WeaponBase {
public:
    HG_COMPONENT(MoverMissile)
    static constexpr float kExplodeBeforeEnd = 0.5f;

    HG_FIELD(float, Damping, 3.f);
    HG_FIELD(float, Speed, 80.f);
    HG_FIELD(float, SpeedMax, 80.f);
    HG_FIELD(float, SpeedMult, 1.f);
    HG_FIELD(engine::Vector3, Noise, 20.f, 20.f, 20.f);
    HG_FIELD(float, TargetLockDirection, 0.5f);
    HG_FIELD(int, DistanceLock, 70);
    HG_FIELD(int, DurationLock, 40);
    HG_FIELD(bool, Seeker, false);
    HG_FIELD(float, LifeTime, 5.f);
    HG_FIELD(bool, locked, false);
    HG_FIELD(int, timetorock, 0);
    HG_FIELD(float, timeCount, 0.f);

    static void describe(engine::Operations<MoverMissile>& ops) { ops.inherit<WeaponBase>(); }

    void start() override;
    void fixedUpdate() override;
    void update() override;

private:
    // The nearest object of the target tags within reach and in front of the nose.
    engine::GameObject* search() const;
};
