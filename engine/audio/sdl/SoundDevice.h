#pragma once
// The SDL sound device: plays what the audio system says is playing, through the mixer, once
// opened. Headless runs never open it and the game sounds the same to its own logic.
#include "engine/audio/sdl/Mixer.h"
#include "engine/core/World.h"

#include <string>

namespace engine::audio {

class SoundDevice : public System {
public:
    ~SoundDevice() override;
    // False with the reason when there is no sound device.
    bool open(std::string* error = nullptr);
    void close();
    bool isOpen() const { return device_ != 0; }
    // While the window is minimised the device falls silent.
    void setSuspended(bool suspended);

    void afterLateUpdate() override;
    Mixer& mixer() { return mixer_; }

private:
    Mixer mixer_;
    unsigned device_ = 0;
};

} // namespace engine::audio
