#pragma once
// Drives a machine-gun bullet straight ahead at its speed until its life runs out.
#include "game/combat/WeaponBase.h"

class MoverBullet : public WeaponBase {
public:
    HG_COMPONENT(MoverBullet)
    HG_FIELD(float, Lifetime, 0.f);
    HG_FIELD(float, Speed, 80.f);
    HG_FIELD(float, SpeedMax, 80.f);
    HG_FIELD(float, SpeedMult, 1.f);

    static void describe(engine::Operations<MoverBullet>& ops) { ops.inherit<WeaponBase>(); }

    void start() override;
    void fixedUpdate() override;
};
