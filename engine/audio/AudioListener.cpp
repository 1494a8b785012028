/*
 * Passes the global volume and pause through to the AudioSystem of the current world, so the
 * component holds no state of its own and each call needs a current world.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

float AudioListener::volume() { return World::current().system<AudioSystem>().listenerVolume; }
void AudioListener::setVolume(float v) { World::current().system<AudioSystem>().listenerVolume = clamp01(v); }
bool AudioListener::pause() { return World::current().system<AudioSystem>().listenerPaused; }
void AudioListener::setPause(bool paused) { World::current().system<AudioSystem>().listenerPaused = paused; }

void AudioListener::describe(Operations<AudioListener>& ops) {
    // The instance is ignored, so every listener reports the same two values.
    ops.computed("volume", [](const AudioListener&) { return AudioListener::volume(); });
    ops.computed("pause", [](const AudioListener&) { return AudioListener::pause(); });
}

} // namespace engine
