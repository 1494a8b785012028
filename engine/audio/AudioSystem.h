#pragma once
// Keeps the state and timing of every playing sound, headless or not. A sound device backend
// reads voices() each frame and mixes them; without one the game hears nothing but every
// source behaves the same.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <vector>

namespace engine {

struct Voice {
    unsigned long long id = 0; // stable while the sound plays
    AudioClipPtr clip;
    double position = 0.0; // sample frames into the clip
    float volume = 1.f;    // everything applied: source, one-shot scale, mute, listener, distance
    float pitch = 1.f;
    bool loop = false;
    bool spatial = false;
    Vector3 worldPosition;
};

class AudioSystem : public System {
public:
    void afterLateUpdate() override;

    float listenerVolume = 1.f;
    bool listenerPaused = false;

    void add(AudioSource& s) { sources_.emplace_back(&s); }
    unsigned long long newVoiceId() { return nextId_++; }
    void addOneShot(AudioSource& s, AudioClipPtr clip, float volumeScale);
    void stopOneShots(const AudioSource& s);
    bool hasOneShots(const AudioSource& s) const;

    // Every sound that is playing now (paused ones are left out).
    std::vector<Voice> voices() const;
    Vector3 listenerPosition() const;

private:
    struct OneShot {
        unsigned long long id;
        Ref<AudioSource> source;
        AudioClipPtr clip;
        double position = 0.0;
        float volumeScale = 1.f;
        long long startedFrame = 0;
    };
    float gain(const AudioSource& s, Vector3 listener) const;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<OneShot> oneShots_;
    unsigned long long nextId_ = 1;
};

} // namespace engine
