#pragma once
// The locked-car showcase: shows one car the player does not own yet, then every three seconds
// the next one, skipping owned cars. While it is up, dragging no longer swings the garage camera.
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "game/menus/GarageOrbitCamera.h"

class CarsLockUnlocked : public engine::Behaviour {
public:
    HG_COMPONENT(CarsLockUnlocked)
    static constexpr int kFirst = 3, kLast = 8;
    static constexpr float kStepSeconds = 3.f;

    HG_FIELD(engine::Ref<engine::GameObject>, Car3);
    HG_FIELD(engine::Ref<engine::GameObject>, Car4);
    HG_FIELD(engine::Ref<engine::GameObject>, Car5);
    HG_FIELD(engine::Ref<engine::GameObject>, Car6);
    HG_FIELD(engine::Ref<engine::GameObject>, Car7);
    HG_FIELD(engine::Ref<engine::GameObject>, Car8);
    HG_FIELD(int, i, kFirst);
    HG_FIELD(engine::Ref<GarageOrbitCamera>, OrbitCam);

    static void describe(engine::Operations<CarsLockUnlocked>&) {}

    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine showcase();
    // Car n's display object, cars 3 to 8.
    engine::GameObject* display(int n) const;
    void showOnly(int n);
    static bool owned(int n);
    // One pass over the positions from the current one: owned cars are passed over, the first car
    // not owned is shown.
    void advanceOverOwned();
};
