/*
 * Keeps an arrow near the player's car and turned towards a goal. The spawn report supplies the
 * car, and lateUpdate checks the level, aims, then moves.
 */
#include "game/gameplay/TargetIndicator.h"

#include "engine/prefs/Prefs.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/shell/SavedState.h"

#include <algorithm>

void TargetIndicator::describe(engine::Operations<TargetIndicator>& ops) {
    ops.operation("DisableArrow", &TargetIndicator::DisableArrow);
}

TargetIndicator* TargetIndicator::Instance() {
    // Searches again whenever the reference is empty, as after onDestroy has cleared it.
    if (!instance_) instance_ = engine::findObjectOfType<TargetIndicator>(true);
    return instance_.get();
}

void TargetIndicator::onEnable() {
    spawned_ = VX_PlayerHandler::OnPlayerSpawned.subscribe(
        [this](VX_PlayerHandler& player) { InitData(&player.transform()); });
}

void TargetIndicator::onDisable() { VX_PlayerHandler::OnPlayerSpawned.unsubscribe(spawned_); }

void TargetIndicator::onDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void TargetIndicator::InitData(engine::Transform* playerTransform) { relativePositionObj = playerTransform; }

void TargetIndicator::DisableArrow() { gameObject().setActive(false); }

void TargetIndicator::lateUpdate() {
    const int level = engine::Prefs::getInt(SavedState::Currentlevel);
    if (std::find(kTargetLevels.begin(), kTargetLevels.end(), level) == kTargetLevels.end()) {
        DisableArrow();
        return;
    }
    auto* goal = target.get();
    if (!goal) return;
    auto& self = transform();
    engine::Vector3 toward = goal->position() - self.position();
    // Dropping the height difference keeps the arrow level, turning only about the vertical axis.
    toward.y = 0.f;
    // A goal directly above or below leaves no direction to look in, so the last rotation is kept.
    if (toward.sqrMagnitude() > 1e-8f) self.setRotation(engine::Quaternion::lookRotation(toward));
    // The offset follows world axes, not the car's heading: a car at (2, 0, 100) with height 3
    // puts the arrow at (2, 3, 106).
    if (auto* car = relativePositionObj.get())
        self.setPosition(car->position() + engine::Vector3{0.f, height, kAhead});
}
