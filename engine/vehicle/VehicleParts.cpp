// The exhaust and dashboard that ride along with a car.
#include "engine/core/GameObject.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDashboard.h"
#include "engine/vehicle/VehicleExhaust.h"

namespace engine {

void VehicleExhaust::describe(Operations<VehicleExhaust>& ops) {
    ops.field("carController", &VehicleExhaust::carController);
}

void VehicleExhaust::awake() {
    if (!carController) carController = getComponentInParent<VehicleController>();
}

void VehicleExhaust::update() {
    // The car is looked up again on each frame that lacks one, so an exhaust whose awake found
    // nothing still attaches later.
    VehicleController* car = carController.get();
    // A car template may fit its exhausts before it adds the controller.
    if (!car) car = (carController = getComponentInParent<VehicleController>()).get();
    // Without a car no hook is called and the remembered flags keep their values, so a change is
    // reported once a car is there.
    if (!car) return;
    State s;
    s.engineRunning = car->engineRunning;
    s.throttle = car->throttleInput;
    s.boostInput = car->boostInput;
    s.speed = car->speed;
    // The flags start false, so an engine already running on the first frame with a car is
    // reported as a start, while a stopped one is not reported.
    if (s.engineRunning != wasRunning_) {
        wasRunning_ = s.engineRunning;
        engineChanged(s.engineRunning);
    }
    // Any positive input counts as boosting, so 0.2 gives true and 0 gives false.
    bool boosting = s.boostInput > 0.f;
    if (boosting != wasBoosting_) {
        wasBoosting_ = boosting;
        boostChanged(boosting);
    }
    // Comes after the change hooks, so a derived class has handled a start or stop before it gets
    // that frame's state.
    exhaust(s);
}

void VehicleDashboard::describe(Operations<VehicleDashboard>& ops) {
    ops.field("killText", &VehicleDashboard::killText)
        .field("speedText", &VehicleDashboard::speedText)
        .field("speed", &VehicleDashboard::speed)
        .field("car", &VehicleDashboard::car);
    ops.operation("SetKillText", &VehicleDashboard::setKillText);
}

void VehicleDashboard::setKillText(std::string text) {
    // Setting the same text again returns early, so killTextChanged is raised only for a real
    // change.
    if (text == killText) return;
    killText = std::move(text);
    killTextChanged.raise(killText);
}

void VehicleDashboard::update() {
    VehicleController* c = car.get();
    // The fallback is not stored in car, so a later change of the shared controller is picked up
    // on the next frame.
    if (!c) c = VehicleController::Instance.get();
    speed = c ? c->speed : 0.f;
    // Adding a half before the cast rounds to the nearest whole number: 87.6 becomes 88.1 and
    // shows "88". With no car the text is "0".
    speedText = std::to_string(int(speed + 0.5f));
}

} // namespace engine
