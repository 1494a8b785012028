/*
 * Moves every source and one-shot forward once a frame in afterLateUpdate(), and voices() turns
 * the same lists into a snapshot with final volumes for whoever mixes them. Sources are held
 * through Ref and can vanish at any time, so each walk checks for an empty one or follows a walk
 * that removed them. Sources and one-shots draw ids from one counter, so their voices never share
 * an id.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void AudioSystem::addOneShot(AudioSource& s, AudioClipPtr clip, float volumeScale) {
    // A negative scale becomes silence, while one above 1 is kept and can make the one-shot louder
    // than its source.
    oneShots_.push_back({nextId_++, Ref<AudioSource>(&s), std::move(clip), 0.0, std::max(0.f, volumeScale),
                         Time::frameCount()});
}

void AudioSystem::stopOneShots(const AudioSource& s) {
    std::erase_if(oneShots_, [&](const OneShot& o) { return o.source.get() == &s; });
}

bool AudioSystem::hasOneShots(const AudioSource& s) const {
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& o) { return o.source.get() == &s; });
}

Vector3 AudioSystem::listenerPosition() const {
    if (auto* l = World::current().findObjectOfType<AudioListener>())
        if (l->isActiveAndEnabled()) return l->transform().position();
    // Without an active listener, distances are measured from the world origin.
    return {};
}

float AudioSystem::gain(const AudioSource& s, Vector3 listener) const {
    if (s.mute) return 0.f;
    float g = clamp01(s.volume) * listenerVolume;
    if (s.spatialBlend > 0.f) {
        // Logarithmic roll-off: full volume inside minDistance, halving with each doubling of
        // distance, no further drop beyond maxDistance.
        float d = distance(s.transform().position(), listener);
        // The floor keeps the division below away from zero when minDistance is 0 or negative.
        float minD = std::max(s.minDistance, 0.01f);
        // With minDistance 1, a source 4 units away gets 0.25; at spatialBlend 0.5 that becomes
        // 0.625. The inner max keeps the clamp range in order when maxDistance is below
        // minDistance.
        float att = minD / std::clamp(d, minD, std::max(minD, s.maxDistance));
        g *= lerp(1.f, att, clamp01(s.spatialBlend));
    }
    return g;
}

void AudioSystem::afterLateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    const long long frame = Time::frameCount();

    // A sound started this frame starts counting from the next one, as a device starts it now.
    auto advance = [&](double& position, const AudioClip& clip, float pitch, bool paused, bool ignorePause) {
        if (paused || (listenerPaused && !ignorePause)) return;
        // A 0.02 second frame at 44100 Hz and pitch 1 adds 882 sample frames; a negative pitch
        // holds still instead of playing backwards.
        position += double(dt) * clip.sampleRate() * std::max(0.f, pitch);
    };

    // One walk drops the sources of destroyed objects and moves the rest on.
    bool anyToGo = false;
    // kept marks the next slot to fill and never passes the entry being read. From A, gone, B, the
    // walk moves B to the second slot and the erase drops the third; order is kept.
    auto kept = sources_.begin();
    for (auto& ref : sources_) {
        AudioSource* live = ref.get();
        if (!live) continue;
        if (&ref != &*kept) *kept = std::move(ref);
        ++kept;
        AudioSource& s = *live;
        // Noted before the skip below, as a source that has already stopped is the one to be
        // removed.
        anyToGo |= s.destroyWhenDone_;
        if (!s.playing_ || !s.clip || s.startedFrame_ == frame) continue;
        advance(s.position_, *s.clip, s.pitch, s.paused_, s.ignoreListenerPause);
        const double frames = double(s.clip->frames());
        if (s.position_ >= frames) {
            // The remainder carries the overshoot into the next round: 1050 in a 1000-frame clip
            // becomes 50. An empty clip ends even when looping, since a remainder by zero is not a
            // number.
            if (s.loop && frames > 0) {
                s.position_ = std::fmod(s.position_, frames);
            } else {
                s.playing_ = false;
                s.position_ = 0.0;
            }
        }
    }
    sources_.erase(kept, sources_.end());
    for (auto& o : oneShots_) {
        if (!o.source || o.startedFrame == frame) continue;
        // One-shots follow their source's pitch but not its pause, hence the plain false.
        advance(o.position, *o.clip, o.source->pitch, false, o.source->ignoreListenerPause);
    }
    std::erase_if(oneShots_,
                  [](const OneShot& o) { return !o.source || o.position >= double(o.clip->frames()); });

    // Short-lived sources of clips played at a point go when they are done.
    if (!anyToGo) return;
    // This comes after finished one-shots are erased, so hasOneShots() counts only those still
    // sounding, and after empty refs are gone, so each can be followed.
    for (auto& ref : sources_) {
        AudioSource& s = *ref;
        if (s.destroyWhenDone_ && !s.playing_ && !hasOneShots(s) && !s.gameObject().destroyed())
            destroy(&s.gameObject());
    }
}

std::vector<Voice> AudioSystem::voices() const {
    std::vector<Voice> out;
    const Vector3 listener = listenerPosition();
    for (const auto& ref : sources_) {
        const AudioSource* s = ref.get();
        if (!s || !s->isPlaying() || !s->clip || (listenerPaused && !s->ignoreListenerPause)) continue;
        out.push_back({s->voiceId_, s->clip, s->position_, gain(*s, listener), s->pitch, s->loop,
                       s->spatialBlend > 0.f, s->transform().position()});
    }
    for (const auto& o : oneShots_) {
        const AudioSource* s = o.source.get();
        if (!s || (listenerPaused && !s->ignoreListenerPause)) continue;
        // The source's volume, mute and distance are read afresh here, so changing them also
        // affects one-shots already playing.
        out.push_back({o.id, o.clip, o.position, gain(*s, listener) * o.volumeScale, s->pitch, false,
                       s->spatialBlend > 0.f, s->transform().position()});
    }
    return out;
}

} // namespace engine
