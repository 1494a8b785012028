#pragma once
// Settings shared by every car: how the player drives (touch-screen controls on a phone, or the
// keyboard on the desktop).
namespace engine {

enum class ControllerType { Keyboard, Mobile };

struct VehicleSettings {
    static inline ControllerType controllerType = ControllerType::Keyboard;
    static bool mobileController() { return controllerType == ControllerType::Mobile; }
};

} // namespace engine
