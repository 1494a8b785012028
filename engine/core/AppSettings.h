#pragma once
// Switches the app was started with that game code may read (the app sets them from its flags
// before the first scene loads).
namespace engine {

class AppSettings {
public:
    // --autopilot: the game drives the player's car itself, for unattended runs.
    static bool autopilot();
    static void setAutopilot(bool on);
};

} // namespace engine
