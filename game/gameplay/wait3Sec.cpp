#include "game/gameplay/wait3Sec.h"

#include "engine/prefs/Prefs.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/shell/SavedState.h"

#include <cmath>

using engine::Prefs;

void wait3Sec::describe(engine::Operations<wait3Sec>& ops) { ops.operation("OffBtn", &wait3Sec::OffBtn); }

void wait3Sec::start() { startRoutine(showHints()); }

engine::Routine wait3Sec::showHints() {
    co_await engine::seconds(kDelay);
    bool steeringHint = false;
    if (Prefs::getInt(SavedState::Currentlevel) == kHintLevel) {
        const int steering = Prefs::getInt(SavedState::ControllerType);
        auto* hint = steering == 1 ? FingerTilt.get() : steering == 0 ? FingerBtn.get() : nullptr;
        if (hint) hint->setActive(true);
        steeringHint = hint != nullptr;
    }
    if (auto* o = shootpanel.get()) o->setActive(true);
    if (!steeringHint) co_return;
    // Over the car, it must not outstay its use: once the player has steered it has taught them.
    // The few seconds count from when there is a car to steer: the hint may come up under the
    // loading screen.
    auto onRoad = [] { return VX_PlayerHandler::playerCar() != nullptr; };
    co_await engine::until(onRoad);
    const double shownUntil = engine::World::current().time().time + kSteeringHintSeconds;
    auto learnt = [shownUntil] {
        const auto* car = VX_PlayerHandler::playerCar();
        return engine::World::current().time().time >= shownUntil ||
               (car && std::fabs(car->steerInput) >= kSteered);
    };
    co_await engine::until(learnt);
    OffBtn();
}

void wait3Sec::OffBtn() {
    if (auto* o = FingerTilt.get()) o->setActive(false);
    if (auto* o = FingerBtn.get()) o->setActive(false);
}
