#pragma once
// What the car's three fire buttons share: the held state of the button and the weapon it fires,
// which is only handed over a few seconds into the run.
#include "engine/core/Engine.h"
#include "game/combat/WeaponController.h"

class FireControl : public engine::Behaviour {
public:
    HG_COMPONENT(FireControl)
    HG_FIELD(bool, fire, false);
    HG_FIELD(engine::Ref<WeaponController>, weapon);

    // The guns are armed this long (game time) after the run starts them.
    static constexpr float kArmingDelay = 3.f;

    static void describe(engine::Operations<FireControl>& ops) {
        ops.operation("StartThis", &FireControl::StartThis)
            .operation("Launch", &FireControl::Launch)
            .operation("IsFirePress", &FireControl::IsFirePress)
            .operation("IsFireRelease", &FireControl::IsFireRelease)
            .operation("Fire", &FireControl::Fire);
    }

    virtual void StartThis() { invoke("Launch", kArmingDelay); }
    virtual void Launch() = 0;
    void IsFirePress() { fire = true; }
    void IsFireRelease() { fire = false; }
    void Fire() {
        if (auto* w = weapon.get()) w->LaunchWeapon();
    }

protected:
    // The weapon controller on the car's gun object of that name, if the car has one.
    static WeaponController* gunNamed(std::string_view name) {
        auto* gun = engine::find(name);
        return gun ? gun->getComponent<WeaponController>() : nullptr;
    }
};
