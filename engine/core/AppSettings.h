#pragma once
// Switches the app was started with that game code may read (the app sets them from its flags
// before the first scene loads).
#include <string>

namespace engine {

class AppSettings {
public:
    // --autopilot: the game drives the player's car itself, for unattended runs.
    static bool autopilot();
    static void setAutopilot(bool on);

    // The game's name as players see it, for what the engine shows itself (the house ads). Empty
    // until the app names the game.
    static const std::string& productName();
    static void setProductName(std::string name);
};

} // namespace engine
