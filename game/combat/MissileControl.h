#pragma once
// What both missile fire buttons share: the recharge that lets one missile go every maxTime
// seconds, its bars, and the car's two launchers (an ordinary one and one against aircraft).
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/combat/FireControl.h"

class MissileControl : public FireControl {
public:
    HG_COMPONENT(MissileControl)
    HG_FIELD(float, maxTime, 5.f);
    HG_FIELD(float, timeLeft, 0.f);
    HG_FIELD(float, AddTime, 0.f);
    HG_FIELD(engine::Ref<engine::Image>, timerBar);
    HG_FIELD(engine::Ref<WeaponController>, simple);
    HG_FIELD(engine::Ref<WeaponController>, Heli);
    HG_FIELD(engine::Ref<engine::Button>, button);
    HG_FIELD(engine::Ref<engine::Animator>, Animation);

    static void describe(engine::Operations<MissileControl>& ops) { ops.inherit<FireControl>(); }

    void StartThis() override;

protected:
    // Shows the launcher in use and hides the other.
    void useLauncher(bool againstAircraft);
    float barFill() const;
    virtual void setFill(float fill);
};
