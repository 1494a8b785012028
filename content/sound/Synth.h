#pragma once
// A tiny synthesiser for the game's sounds: oscillators, noise, envelopes and a low-pass filter,
// rendered into mono PCM clips.
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace content::sound::synth {

inline constexpr int kRate = 22050; // plenty for effects and chiptune music, half the memory
inline constexpr float kTau = 6.28318530718f;

inline float sine(float phase) { return std::sin(kTau * phase); }
inline float square(float phase, float duty = 0.5f) { return phase - std::floor(phase) < duty ? 1.f : -1.f; }
inline float saw(float phase) { return 2.f * (phase - std::floor(phase)) - 1.f; }
inline float triangle(float phase) { return 1.f - 4.f * std::fabs(phase - std::floor(phase + 0.5f)); }

// White noise from a fixed seed, so a clip sounds the same on every run.
class Noise {
public:
    explicit Noise(uint32_t seed = 1) : s_(seed ? seed : 1) {}
    float next() {
        s_ ^= s_ << 13, s_ ^= s_ >> 17, s_ ^= s_ << 5;
        return float(s_ & 0xFFFFFF) / float(0x7FFFFF) - 1.f;
    }

private:
    uint32_t s_;
};

// One-pole low-pass: `cutoff` in Hz.
class LowPass {
public:
    float run(float x, float cutoff) {
        float a = 1.f - std::exp(-kTau * cutoff / float(kRate));
        y_ += a * (x - y_);
        return y_;
    }

private:
    float y_ = 0.f;
};

// Attack-decay envelope: 0 -> 1 in `attack` s, then down with time constant `decay` s.
inline float ad(float t, float attack, float decay) {
    if (t < 0.f) return 0.f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// The samples in `seconds` of sound (at least one).
size_t frameCount(float seconds);
// `seconds` of sound from fn(t, i).
std::vector<float> samples(float seconds, const std::function<float(float, int)>& fn);
// The samples crossfadeLoop() drops from a sound of `frames` samples.
size_t fadeFrames(size_t frames, float fade);
// Blends the last `fade` seconds into the start and drops them, so the clip loops without a click.
void crossfadeLoop(std::vector<float>& s, float fade);
// A clip of `frames` samples made by `make` only when something first listens (a run without a
// sound device never makes it), scaled so its loudest sample is `peak`.
engine::AudioClipPtr deferred(const std::string& name, size_t frames,
                              std::function<std::vector<float>()> make, float peak = 0.9f);
// `seconds` of sound from fn(t, i), made on demand as deferred() makes it. `fn` is copied and runs
// later, so it owns its oscillators and filters (a mutable lambda).
engine::AudioClipPtr render(const std::string& name, float seconds, std::function<float(float, int)> fn,
                            float peak = 0.9f);

// The frequency of a MIDI note (69 = A 440 Hz).
inline float note(int midi) { return 440.f * std::pow(2.f, float(midi - 69) / 12.f); }

} // namespace content::sound::synth
