#pragma once
// The driving HUD's dashboard display: the car's speed and a kill text that the game writes. The
// HUD draws the texts; this component only holds them.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

namespace engine {

class VehicleController;

class VehicleDashboard : public Behaviour {
public:
    Ref<VehicleController> car; // the shared car when not set
    std::string killText = "0";
    std::string speedText = "0";
    float speed = 0.f;

    void setKillText(std::string text);
    // Raised when the kill text changes, for the HUD label.
    Event<const std::string&> killTextChanged;

    void update() override;

    static void describe(Operations<VehicleDashboard>& ops);
};

} // namespace engine
