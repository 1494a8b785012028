#pragma once
// The ears of the scene (one, on or under the camera), and the global volume and pause that the
// menus and the pause panel use.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    // Global, for the running world.
    static float volume();
    static void setVolume(float v); // kept within 0..1
    static bool pause();
    static void setPause(bool paused);

    static void describe(Operations<AudioListener>& ops);
};

} // namespace engine
