#pragma once
// The ray weapon's shot: an instant hit along its nose. It puts its explosion where the ray ends,
// draws its line there, and lingers only to show the line.
#include "engine/render/LineRenderer.h"
#include "game/combat/DamageBase.h"

class RayShoot : public DamageBase {
public:
    HG_COMPONENT(RayShoot)
    HG_FIELD(int, Range, 10000);
    HG_FIELD(engine::Vector3, AimPoint);
    HG_FIELD(engine::Template, Explosion);
    HG_FIELD(float, LifeTime, 1.f);
    HG_FIELD(engine::Ref<engine::LineRenderer>, Trail);

    static void describe(engine::Operations<RayShoot>& ops) { ops.inherit<DamageBase>(); }

    void start() override;
};
