#pragma once
// The screen buttons that switch between the driving view and the support gunship's view. The
// gunship hunts the enemy cars, so its HELI button shows only while the run is on and an enemy car
// is out for its rockets; the run's end (won or lost) brings the driving view back, so the end
// panels and the wreck are seen from the car's own camera.
#include "engine/core/Engine.h"

class Helicopter_shooting : public engine::Behaviour {
public:
    HG_COMPONENT(Helicopter_shooting)
    HG_FIELD(engine::Ref<engine::GameObject>, gameplayCanvas);
    HG_FIELD(engine::Ref<engine::GameObject>, HeliShooting);
    // The HUD's button that opens the gunship's view.
    HG_FIELD(engine::Ref<engine::GameObject>, HeliButton);

    static void describe(engine::Operations<Helicopter_shooting>& ops);

    // The run is on and an enemy car is out: the gunship has something to fire at.
    static bool usable();

    void update() override;
    void CarMode();
    void HeliMode();

private:
    bool viewOn() const;
};
