/*
 * Scans for targets in an endless routine and turns and fires at those that pass the radius, cone
 * and line-of-sight tests. The scan only reads `unlock`; in FieldOfView a chain of timed routines
 * beside it switches the flag on and off. FieldOfView3 starts the scan alone, so nothing here
 * changes its flag. Both reach their launcher through startScanning, which has to run before a
 * scan can fire.
 */
#include "game/enemies/FieldOfView.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/common/SharedStatics.h"
#include "game/enemies/MoveWithPlayerEnemyCar.h"
#include "game/gameplay/VX_GamePlayHandler.h"

#include <cmath>

namespace {
constexpr float kDegToRad = 0.017453292f;

void taunt() {
    if (auto* pursuit = MoveWithPlayerEnemyCar::Instance.get()) pursuit->PlaySound();
}

void showBrokenGlass(bool on) {
    if (auto* gp = VX_GamePlayHandler::Instacne.get())
        if (auto* glass = gp->GlassBrokenAnimation.get()) glass->setActive(on);
}
} // namespace

void ViewCone::describe(engine::Operations<ViewCone>& ops) {
    ops.operation("FindVisibleTargets", &ViewCone::FindVisibleTargets);
}

// Angles run from +z towards +x, hence sine for x and cosine for z: 0 gives (0, 0, 1) and 90 gives
// (1, 0, 0). With a heading of 30, a local angle of 60 also ends at 90.
engine::Vector3 ViewCone::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    if (!angleIsGlobal) angleInDegrees += transform().eulerAngles().y;
    const float a = angleInDegrees * kDegToRad;
    return {std::sin(a), 0.f, std::cos(a)};
}

void ViewCone::startScanning() {
    // Without a gun object, a launcher already set in WL is kept.
    if (auto* gun = AiGun.get()) WL = gun->getComponent<WeaponLauncher>();
    startRoutine(FindTargetsWithDelay(kScanDelay));
}

engine::Routine ViewCone::FindTargetsWithDelay(float delay) {
    for (;;) {
        co_await engine::seconds(delay); // resumes a frame later at the soonest
        FindVisibleTargets();
    }
}

void ViewCone::FindVisibleTargets() {
    const engine::Vector3 own = transform().position();
    engine::Physics::overlapSphereNonAlloc(own, viewRadius, found_, targetMask);
    WeaponLauncher* launcher = WL.get();
    // A gun that is put away for the pursuit's quiet phase cannot fire.
    const engine::GameObject* gun = AiGun.get();
    const bool gunOut = gun && gun->activeInHierarchy();
    const float halfCone = viewAngle / 2.f;
    // The limit is rebuilt only when viewAngle has changed; an opening of 90 gives 45 degrees to
    // each side.
    if (halfCone_.degrees() != halfCone) halfCone_ = engine::AngleLimit(halfCone);
    for (engine::Collider* c : found_) {
        if (!c) continue;
        const engine::Vector3 at = c->gameObject().transform().position();
        // The sight line's length and direction from one square root.
        const engine::Vector3 to = at - own;
        const float dist = to.magnitude();
        // A target at the own position would divide by zero, so it gets a zero direction instead.
        const engine::Vector3 dir = dist > engine::kEpsilon ? to / dist : engine::Vector3::zero();
        // The forward direction is read anew for each target because lookAt below changes it: a
        // second target is judged against the heading the first one left.
        if (halfCone_.reachedBy(transform().forward(), dir)) continue;
        // The ray ends at the target, so an obstacle behind it does not count.
        if (engine::Physics::raycast(own, dir, dist, ObstacleMask)) continue;
        if (unlock && launcher && gunOut) {
            onFire();
            launcher->Shoot();
            if (auto* sound = launcher->ad.get()) sound->setEnabled(true);
        }
        // Turning does not depend on `unlock`, so the gun tracks its target through the quiet
        // phase too. With several in view, the last one sets the heading.
        transform().lookAt(at, engine::Vector3::up());
    }
    // Only an empty radius silences the gun; a target that is near but hidden or outside the cone
    // leaves the sound as it was.
    if (found_.empty() && launcher)
        if (auto* sound = launcher->ad.get()) sound->setEnabled(false);
}

void FieldOfView::describe(engine::Operations<FieldOfView>& ops) {
    ops.inherit<ViewCone>();
    ops.computed("Instance", [](const FieldOfView&) { return FieldOfView::Instance; });
}

void FieldOfView::start() {
    Instance = this;
    startScanning();
    startRoutine(WaitEnable());
}

void FieldOfView::onFire() { showBrokenGlass(true); }

// Counted from start, the taunt comes at 0.7 seconds and the rhythm begins at 1.5, so firing is
// first allowed at about 4.5 and stops at about 9.5.
engine::Routine FieldOfView::WaitEnable() {
    co_await engine::seconds(kTauntAfter);
    taunt();
    co_await engine::seconds(kOpeningRest);
    startRoutine(WaitAndAttack());
}

engine::Routine FieldOfView::WaitAndAttack() {
    co_await engine::seconds(kLockedFor);
    unlock = true;
    co_await engine::seconds(kUnlockedFor);
    // Nothing is awaited between hiding the glass and locking, so no scan can fire in between and
    // show it again.
    showBrokenGlass(false);
    unlock = false;
    // A routine of its own, so its half second runs inside the next 3 quiet seconds and does not
    // lengthen the 8-second cycle.
    startRoutine(WaitForSoundPlay2());
    // The next cycle is a fresh routine and this one ends.
    startRoutine(WaitAndAttack());
}

engine::Routine FieldOfView::WaitForSoundPlay2() {
    co_await engine::seconds(kLateTaunt);
    taunt();
}

void FieldOfView3::describe(engine::Operations<FieldOfView3>& ops) {
    ops.inherit<ViewCone>();
    ops.computed("Instance", [](const FieldOfView3&) { return FieldOfView3::Instance; });
}

void FieldOfView3::start() {
    Instance = this;
    startScanning();
}

namespace {
// Back to their start-of-program values, for tests only.
const game::SharedStatics kFieldOfViewStatics{[] {
    FieldOfView::Instance.reset();
    FieldOfView3::Instance.reset();
}};
} // namespace
