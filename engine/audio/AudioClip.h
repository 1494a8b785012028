#pragma once
// A sound as PCM samples (float, -1..1, channels interleaved), made by content (synthesised effects
// and music). Clips are shared and never change once made.
//
// A clip may be made on demand: its length is known up front, its samples only when something
// first listens. The game's timing needs the length alone, so a run without a sound device never
// makes the samples; the sound device asks for them ahead (prepare()), on a worker thread, and
// leaves the clip silent until they are there.
#include "engine/core/Value.h"

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    using Make = std::function<std::vector<float>()>;

    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    // `frames` sample frames made by `make` when first needed; what it returns is cut or padded with
    // silence to that length, so the clip's timing never depends on whether it was heard.
    AudioClip(std::string name, int sampleRate, int channels, long long frames, Make make);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // A clip of silence, for tests and placeholders.
    static std::shared_ptr<const AudioClip> silence(std::string name, float seconds, int sampleRate = 44100);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Makes the samples now if they are not made yet (waiting for a worker that is making them).
    const std::vector<float>& samples() const;
    // True once the samples are made; never waits.
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // Starts making the samples on a worker thread, once; returns at once.
    void prepare() const;
    // Sample frames (one sample per channel each).
    long long frames() const { return frames_; }
    float length() const { return sampleRate_ > 0 ? float(double(frames()) / sampleRate_) : 0.f; }

private:
    void make() const;

    std::string name_;
    int sampleRate_;
    int channels_;
    long long frames_ = 0;
    mutable Make make_;
    mutable std::vector<float> samples_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> ready_{false};
    mutable std::mutex workerMutex_;
    mutable std::future<void> worker_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// The state dump shows a clip by its name (null when empty).
inline Dyn toDyn(const AudioClipPtr& c) { return c ? Dyn(c->name()) : Dyn(); }

} // namespace engine
