/*
 * Holds one sound's samples, either handed over complete or produced by a stored function when
 * first needed. make() runs that function under a once flag, so samples() on one thread and the
 * worker started by prepare() can meet there: one does the work and the other waits for it. ready_
 * is set after the last write to samples_, so a thread that sees ready() return true may read them
 * without a lock.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// Both numbers are references to the clip's own members, so a bad pair is replaced in place and
// later divisions by the channel count never meet zero.
bool validFormat(const std::string& name, int& sampleRate, int& channels) {
    if (sampleRate > 0 && channels > 0) return true;
    log("Audio clip " + name + " has no valid format (" + std::to_string(sampleRate) + " Hz, " +
        std::to_string(channels) + " channels); it plays as silence");
    sampleRate = 44100;
    channels = 1;
    return false;
}
} // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    if (!validFormat(name_, sampleRate_, channels_)) samples_.clear();
    // A trailing partial frame cannot be played.
    samples_.resize(samples_.size() - samples_.size() % size_t(channels_));
    // Seven samples in stereo were cut to six above, which gives three frames.
    frames_ = (long long)(samples_.size()) / channels_;
    // Uses up the once flag, so make() can never replace samples that were given.
    std::call_once(made_, [] {});
    ready_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, long long frames, Make make)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), frames_(std::max(0LL, frames)),
      make_(std::move(make)) {
    if (!validFormat(name_, sampleRate_, channels_)) frames_ = 0, make_ = nullptr;
}

AudioClip::~AudioClip() {
    std::lock_guard lock(workerMutex_);
    // The worker uses this clip through `this`, so the members must outlive it.
    if (worker_.valid()) worker_.wait();
}

void AudioClip::make() const {
    std::call_once(made_, [this] {
        if (make_) samples_ = make_();
        const size_t expected = size_t(frames_) * size_t(channels_);
        if (make_ && samples_.size() != expected)
            log("Audio clip " + name_ + " was made " + std::to_string(samples_.size()) + " samples long instead of " +
                std::to_string(expected) + "; it keeps its length");
        samples_.resize(expected, 0.f);
        make_ = nullptr; // whatever it held is not needed again
        ready_.store(true, std::memory_order_release);
    });
}

const std::vector<float>& AudioClip::samples() const {
    if (!ready()) make();
    return samples_;
}

void AudioClip::prepare() const {
    if (ready()) return;
    std::lock_guard lock(workerMutex_);
    // The future stays valid after the work ends, as nothing calls get() on it, so a second worker
    // is never started.
    if (!worker_.valid()) worker_ = std::async(std::launch::async, [this] { make(); });
}

std::shared_ptr<const AudioClip> AudioClip::silence(std::string name, float seconds, int sampleRate) {
    // Adding 0.5 rounds to the nearest frame; zero or negative seconds give an empty clip.
    auto n = size_t(seconds > 0 ? double(seconds) * sampleRate + 0.5 : 0);
    return std::make_shared<AudioClip>(std::move(name), sampleRate, 1, std::vector<float>(n, 0.f));
}

} // namespace engine
