#pragma once
// Settings shared by every car: how the player drives (touch-screen controls on a phone, or the
// keyboard on the desktop), and the sounds an exhaust picks from when its boost flame lights.
#include "engine/audio/AudioClip.h"

#include <vector>

namespace engine {

enum class ControllerType { Keyboard, Mobile };

struct VehicleSettings {
    static inline ControllerType controllerType = ControllerType::Keyboard;
    static bool mobileController() { return controllerType == ControllerType::Mobile; }
    // Set by content; an exhaust plays one of them at random.
    static inline std::vector<AudioClipPtr> exhaustFlameClips;
};

} // namespace engine
