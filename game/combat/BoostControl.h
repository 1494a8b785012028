#pragma once
// The boost bar's lookup: the bar's image and the player's car controller, kept for the HUD.
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/VehicleController.h"

class BoostControl : public engine::Behaviour {
public:
    HG_COMPONENT(BoostControl)
    HG_FIELD(engine::Ref<engine::GameObject>, Boost);
    HG_FIELD(float, speed, 0.f);
    HG_FIELD(engine::Ref<engine::Image>, boost_Instance);
    HG_FIELD(engine::Ref<engine::VehicleController>, carController);

    void start() override;
};
