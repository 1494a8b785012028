/*
 * Sets four stat bars to one fill looked up by the name of the object that enters the trigger;
 * other names change nothing.
 */
#include "game/enemies/DummyCarPower.h"

#include "engine/physics/Collider.h"

#include <string_view>
#include <utility>

void DummyCarPower::onTriggerEnter(engine::Collider& other) {
    // Names must match in full, "(Clone)" included: "Car3(Clone)" sets every bar to 0.75, plain
    // "Car3" sets none.
    static constexpr std::pair<std::string_view, float> kFills[] = {
        {"Car1(Clone)", 0.65f}, {"Car2(Clone)", 0.7f}, {"Car3(Clone)", 0.75f}, {"Car4(Clone)", 0.8f},
        {"Car5(Clone)", 0.85f}, {"Car6(Clone)", 0.9f}, {"Car7(Clone)", 0.95f}, {"Car8(Clone)", 1.f}};
    for (const auto& [name, fill] : kFills) {
        if (other.gameObject().name() != name) continue;
        // A bar that is not set is skipped and the rest still fill.
        for (auto* bar : {&Power, &Acceleration, &Speed, &Handling})
            if (auto* image = bar->get()) image->setFillAmount(fill);
        return;
    }
}
