#pragma once
// What launchers and projectile movers share: who fired, what is aimed at, which tags to spare,
// and whether projectiles fly by their own body's momentum or are driven by their mover.
#include "engine/core/Engine.h"

#include <string>
#include <vector>

class WeaponBase : public engine::Behaviour {
public:
    HG_COMPONENT(WeaponBase)
    HG_FIELD(engine::Ref<engine::GameObject>, Owner);
    HG_FIELD(engine::Ref<engine::GameObject>, Target);
    HG_FIELD(std::vector<std::string>, TargetTag);
    HG_FIELD(std::vector<std::string>, IgnoreTag);
    HG_FIELD(bool, RigidbodyProjectile, false);
    HG_FIELD(engine::Vector3, TorqueSpeedAxis);
    HG_FIELD(engine::Ref<engine::GameObject>, TorqueObject);
};
