/*
 * Copies the saved steering choice into the player car's accelerometer flag. The copy is made once
 * per applySteeringMode call, so a later change of the key needs another call.
 */
#include "game/shell/Steering.h"

#include "engine/prefs/Prefs.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/shell/SavedState.h"

namespace game {

bool steersByTilt() { return engine::Prefs::getInt(SavedState::ControllerType) != 0; }

void applySteeringMode() {
    if (!engine::VehicleSettings::mobileController()) return;
    if (auto* car = engine::VehicleController::Instance.get())
        car->useAccelerometerForSteering = steersByTilt();
}

} // namespace game
