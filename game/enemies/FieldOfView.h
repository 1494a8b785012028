#pragma once
// An enemy gun's eyes: about once a frame it looks for the player's car within its radius and
// view cone, checks nothing blocks the line of sight, turns to it and, while firing is allowed,
// pulls the trigger of its launcher. FieldOfView opens with a taunt and then allows firing in a
// rhythm of 3 quiet and 5 firing seconds; FieldOfView3 keeps the allowance it is given.
#include "engine/core/Engine.h"
#include "game/combat/WeaponLauncher.h"

class ViewCone : public engine::Behaviour {
public:
    HG_COMPONENT(ViewCone)
    HG_FIELD(float, viewRadius, 30.f);
    HG_FIELD(float, viewAngle, 90.f); // full opening, degrees
    HG_FIELD(bool, unlock, false);
    HG_FIELD(int, targetMask, 0);
    HG_FIELD(int, ObstacleMask, 0);
    HG_FIELD(engine::Ref<engine::GameObject>, AiGun);
    HG_FIELD(engine::Ref<WeaponLauncher>, WL);

    static constexpr float kScanDelay = 0.0001f; // at least one frame

    static void describe(engine::Operations<ViewCone>& ops);

    // The flat direction at `angleInDegrees`, turned by the own heading unless it is global.
    engine::Vector3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;
    void FindVisibleTargets();

protected:
    void startScanning();
    // Called for each shot a scan fires.
    virtual void onFire() {}

private:
    engine::Routine FindTargetsWithDelay(float delay);

    // What the last scan found: kept so a scan every frame makes no new list.
    std::vector<engine::Collider*> found_;
    engine::AngleLimit halfCone_; // half the opening, as last seen
};

class FieldOfView : public ViewCone {
public:
    HG_COMPONENT(FieldOfView)
    // The enemy gun started last.
    static inline engine::Ref<FieldOfView> Instance;

    static constexpr float kTauntAfter = 0.7f;  // game time
    static constexpr float kOpeningRest = 0.8f; // game time
    static constexpr float kLockedFor = 3.f;    // game time
    static constexpr float kUnlockedFor = 5.f;  // game time
    static constexpr float kLateTaunt = 0.5f;   // game time

    static void describe(engine::Operations<FieldOfView>& ops);
    void start() override;

protected:
    void onFire() override;

private:
    engine::Routine WaitEnable();
    engine::Routine WaitAndAttack();
    engine::Routine WaitForSoundPlay2();
};

class FieldOfView3 : public ViewCone {
public:
    HG_COMPONENT(FieldOfView3)
    static inline engine::Ref<FieldOfView3> Instance;

    static void describe(engine::Operations<FieldOfView3>& ops);
    void start() override;
};
