/*
 * Keeps the playing state of one source but makes no sound itself. play() sets the state up, and
 * AudioSystem, a friend, then moves position_ each frame and clears playing_ when a clip that does
 * not loop reaches its end. One-shots live in the system's own list and only refer back to their
 * source.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {
namespace {
AudioSystem& audio() { return World::current().system<AudioSystem>(); }
} // namespace

void AudioSource::describe(Operations<AudioSource>& ops) {
    ops.field("volume", &AudioSource::volume)
        .computed("isPlaying", [](const AudioSource& s) { return s.isPlaying(); })
        .computed("enabled", [](const AudioSource& s) { return s.enabled(); })
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .computed("time", [](const AudioSource& s) { return s.time(); });
    ops.operation("Play", &AudioSource::Play)
        .operation("Stop", &AudioSource::Stop)
        .operation("Pause", &AudioSource::Pause)
        .operation("UnPause", &AudioSource::UnPause);
}

void AudioSource::registerOnce() {
    // Both awake() and play() come here; a second entry in the system's list would move the
    // position twice a frame.
    if (registered_) return;
    registered_ = true;
    gameObject().world().system<AudioSystem>().add(*this);
}

void AudioSource::awake() { registerOnce(); }

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::play() {
    // A source that is switched off cannot play, as on a real device.
    if (!clip || !isActiveAndEnabled()) return;
    registerOnce();
    playing_ = true;
    paused_ = false;
    position_ = 0.0;
    // The system skips a source in the frame it started. The fresh voice id makes a restart a new
    // sound to the mixer, with a new play head.
    startedFrame_ = Time::frameCount();
    voiceId_ = audio().newVoiceId();
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0.0;
    // Looked up without insisting on a world or an audio system, so stopping also works when
    // either is absent.
    if (auto* w = World::currentOrNull())
        if (auto* a = w->findSystem<AudioSystem>()) a->stopOneShots(*this);
}

void AudioSource::pause() {
    // Pausing a stopped source does nothing, so isPaused() cannot be true without something to
    // resume.
    if (playing_) paused_ = true;
}

void AudioSource::unPause() { paused_ = false; }

void AudioSource::playOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    audio().addOneShot(*this, std::move(oneShot), volumeScale);
}

float AudioSource::time() const {
    // At 44100 Hz, position 22050 reads as 0.5 seconds.
    return clip && clip->sampleRate() > 0 ? float(position_ / clip->sampleRate()) : 0.f;
}

void AudioSource::setTime(float seconds) {
    if (!clip) return;
    // A time outside the clip lands on its start or end. play() resets the position, so a seek has
    // to come after it.
    position_ = std::clamp(double(seconds) * clip->sampleRate(), 0.0, double(clip->frames()));
}

AudioSource& AudioSource::playClipAtPoint(AudioClipPtr c, Vector3 position, float vol) {
    GameObject& go = createObject("One shot audio");
    go.transform().setPosition(position);
    auto& s = go.add<AudioSource>();
    // Without this, enabling the object again would play the clip a second time.
    s.playOnAwake = false;
    s.clip = std::move(c);
    s.volume = clamp01(vol);
    s.spatialBlend = 1.f;
    s.destroyWhenDone_ = true;
    s.play();
    if (!s.playing_) destroy(go); // nothing to play
    return s;
}

} // namespace engine
