#include "game/shell/Steering.h"

#include "engine/prefs/Prefs.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/shell/SavedState.h"

namespace game {

void applySteeringMode() {
    if (!engine::VehicleSettings::mobileController()) return;
    if (auto* car = engine::VehicleController::Instance.get())
        car->useAccelerometerForSteering = engine::Prefs::getInt(SavedState::ControllerType) != 0;
}

} // namespace game
