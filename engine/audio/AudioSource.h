#pragma once
// A sound player on an object: one clip played, looped, paused or stopped, plus any number of
// one-shots on top. Playback runs in real (unscaled) time, as a sound device plays, and holds
// still while the listener is paused. Disabling the source or its object stops it.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioClipPtr clip;
    float volume = 1.f; // 0..1
    float pitch = 1.f;  // playback speed
    bool loop = false;
    bool playOnAwake = true; // plays whenever the source is enabled
    bool mute = false;
    float spatialBlend = 0.f; // 0: flat, 1: positioned in the world
    float minDistance = 1.f, maxDistance = 500.f;
    bool ignoreListenerPause = false;

    static void describe(Operations<AudioSource>& ops);

    void play();
    void stop(); // also ends the one-shots
    void pause();
    void unPause();
    void playOneShot(AudioClipPtr oneShot, float volumeScale = 1.f);
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    float time() const;
    void setTime(float seconds);
    long long timeSamples() const { return (long long)position_; }
    void setVolume(float v) { volume = clamp01(v); }

    // Plays a clip once at a world position on a short-lived object that goes when it is done.
    static AudioSource& playClipAtPoint(AudioClipPtr clip, Vector3 position, float volume = 1.f);

    void Play() { play(); }
    void Stop() { stop(); }
    void Pause() { pause(); }
    void UnPause() { unPause(); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0.0; // sample frames into the clip
    long long startedFrame_ = -1;
    bool destroyWhenDone_ = false;
    unsigned long long voiceId_ = 0;
    bool registered_ = false;
    void registerOnce();
};

} // namespace engine
