#pragma once
// What every projectile's damage component carries: how hard it hits, who fired it (it never
// hits its own shooter) and which tags it aims at and spares. The launcher fills in the shooter
// and the tags when it creates the projectile.
#include "engine/core/Engine.h"

#include <string>
#include <vector>

class DamageBase : public engine::Behaviour {
public:
    HG_COMPONENT(DamageBase)
    HG_FIELD(engine::Template, Effect);
    HG_FIELD(engine::Ref<engine::GameObject>, Owner);
    HG_FIELD(float, Damage, 20.f);
    HG_FIELD(std::vector<std::string>, TargetTag, "Enemy");
    HG_FIELD(std::vector<std::string>, IgnoreTag);

    // False when the target's tag is one the explosions of this projectile spare.
    bool DoDamageCheck(const engine::GameObject& target) const;
};
