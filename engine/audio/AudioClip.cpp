#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    if (sampleRate_ <= 0 || channels_ <= 0) {
        log("Audio clip " + name_ + " has no valid format (" + std::to_string(sampleRate) + " Hz, " +
            std::to_string(channels) + " channels); it plays as silence");
        sampleRate_ = 44100;
        channels_ = 1;
        samples_.clear();
    }
    // A trailing partial frame cannot be played.
    samples_.resize(samples_.size() - samples_.size() % size_t(channels_));
}

std::shared_ptr<const AudioClip> AudioClip::silence(std::string name, float seconds, int sampleRate) {
    auto n = size_t(seconds > 0 ? double(seconds) * sampleRate + 0.5 : 0);
    return std::make_shared<AudioClip>(std::move(name), sampleRate, 1, std::vector<float>(n, 0.f));
}

} // namespace engine
