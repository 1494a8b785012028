#pragma once
// Mixes the playing voices into interleaved stereo float samples for the sound device. The main
// thread hands over the voice list once a frame; the device thread pulls samples. Each voice keeps
// its own play head here, started where the game's timing says it is, so the sound runs smoothly
// between frames. The sum is clipped to -1..1. A clip whose samples are still being made is silent
// but keeps its play head moving.
#include "engine/audio/AudioSystem.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine::audio {

class Mixer {
public:
    explicit Mixer(int sampleRate = 44100) : rate_(sampleRate) {}

    // The voices that should sound now and where the listener is.
    void update(const std::vector<Voice>& voices, Vector3 listener = {});
    // Fills `frames` stereo frames (2 floats each).
    void mix(float* out, int frames);
    // Silence without forgetting the voices (window minimised).
    void setPaused(bool paused);
    int sampleRate() const { return rate_; }
    size_t voiceCount() const;

private:
    struct Playing {
        Voice voice;
        double head = 0.0; // sample frames into the clip
    };
    mutable std::mutex mutex_;
    std::unordered_map<unsigned long long, Playing> playing_;
    Vector3 listener_;
    bool paused_ = false;
    int rate_;
};

} // namespace engine::audio
