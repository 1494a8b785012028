#pragma once
// A sound as PCM samples (float, -1..1, channels interleaved), made by content (synthesised effects
// and music). Clips are shared and never change once made.
#include "engine/core/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    // A clip of silence, for tests and placeholders.
    static std::shared_ptr<const AudioClip> silence(std::string name, float seconds, int sampleRate = 44100);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<float>& samples() const { return samples_; }
    // Sample frames (one sample per channel each).
    long long frames() const { return channels_ > 0 ? (long long)(samples_.size()) / channels_ : 0; }
    float length() const { return sampleRate_ > 0 ? float(double(frames()) / sampleRate_) : 0.f; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// The state dump shows a clip by its name (null when empty).
inline Dyn toDyn(const AudioClipPtr& c) { return c ? Dyn(c->name()) : Dyn(); }

} // namespace engine
