/*
 * Connects the mixer to SDL. Once open() has started the device, SDL calls fill() from its own
 * thread for more samples, while afterLateUpdate() gives the mixer the current voices each frame.
 * The two meet only inside the mixer, which does the locking.
 */
#include "engine/audio/sdl/SoundDevice.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

namespace engine::audio {
namespace {
void fill(void* user, Uint8* stream, int bytes) {
    // A stereo frame is two floats, 8 bytes, so 8192 bytes ask for 1024 frames.
    static_cast<Mixer*>(user)->mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}
} // namespace

SoundDevice::~SoundDevice() { close(); }

bool SoundDevice::open(std::string* error) {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("cannot start SDL audio: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = mixer_.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = fill;
    want.userdata = &mixer_;
    // The last 0 allows no changes to the format, so SDL converts where needed and the mixer's
    // rate and float stereo layout hold.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        if (error) *error = std::string("cannot open a sound device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens a device paused; this starts the callbacks.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SoundDevice::close() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundDevice::setSuspended(bool suspended) {
    mixer_.setPaused(suspended);
    if (device_) SDL_PauseAudioDevice(device_, suspended ? 1 : 0);
}

void SoundDevice::afterLateUpdate() {
    World* w = World::currentOrNull();
    if (!w) return;
    auto* audio = w->findSystem<AudioSystem>();
    if (!audio) {
        // An empty list drops voices left from an earlier frame, which would otherwise play on.
        mixer_.update({});
        return;
    }
    mixer_.update(audio->voices(), audio->listenerPosition());
}

} // namespace engine::audio
