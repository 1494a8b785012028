/*
 * Joins two threads: update() replaces the set of voices from the game's side, and mix() adds them
 * up for the device, with one mutex guarding the map, the listener and the pause flag. Voices are
 * matched by id, which lets a play head survive from one update to the next. A voice absent from
 * the new list is dropped, and mix() also drops those that reach their end.
 */
#include "engine/audio/sdl/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

void Mixer::update(const std::vector<Voice>& voices, Vector3 listener) {
    std::lock_guard lock(mutex_);
    listener_ = listener;
    std::unordered_map<unsigned long long, Playing> next;
    next.reserve(voices.size());
    for (const auto& v : voices) {
        // mix() divides by the clip's length when wrapping and reads at least one frame, so empty
        // clips must not get in.
        if (!v.clip || v.clip->frames() == 0) continue;
        v.clip->prepare(); // a clip made on demand is made off this thread and the device's
        auto it = playing_.find(v.id);
        Playing p{v, v.position};
        if (it != playing_.end()) {
            p.head = it->second.head;
            // The game moved the sound (a seek or a restart): follow it; small drift is ours.
            double drift = std::fabs(p.head - v.position);
            // The limit is a quarter of a second, 11025 frames at 44100 Hz. Around a loop's seam
            // the gap is large without a seek: in a 100000-frame clip, head 99900 against position
            // 100 differs by 99800, above the 90000 limit, so the head stays.
            if (drift > 0.25 * v.clip->sampleRate() && !(v.loop && drift > 0.9 * double(v.clip->frames())))
                p.head = v.position;
        }
        next.emplace(v.id, p);
    }
    playing_ = std::move(next);
}

void Mixer::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return playing_.size();
}

void Mixer::mix(float* out, int frames) {
    // Cleared before the pause check, so a paused mixer still hands out silence, and voices can
    // simply be added on top.
    std::fill(out, out + size_t(frames) * 2, 0.f);
    std::lock_guard lock(mutex_);
    if (paused_) return;
    for (auto it = playing_.begin(); it != playing_.end();) {
        Playing& p = it->second;
        const AudioClip& clip = *p.voice.clip;
        const long long n = clip.frames();
        const int ch = clip.channels();
        // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz device steps by
        // 0.5. The floor on pitch keeps the head moving.
        double step = double(clip.sampleRate()) * std::max(0.01f, p.voice.pitch) / double(rate_);
        if (!clip.ready()) {
            // Still being made: silent, but in time, so it joins where the game says it is.
            p.head += step * frames;
            const bool over = p.head >= double(n);
            if (over && p.voice.loop) p.head = std::fmod(p.head, double(n));
            it = over && !p.voice.loop ? playing_.erase(it) : std::next(it);
            continue;
        }
        // The clip is ready here, so this returns at once and the device thread never makes
        // samples.
        const auto& s = clip.samples();
        float left = p.voice.volume, right = p.voice.volume;
        if (p.voice.spatial) {
            // Sounds to the side lean to that ear.
            float pan = clamp((p.voice.worldPosition.x - listener_.x) / 12.f, -1.f, 1.f);
            left *= std::min(1.f, 1.f - pan);
            right *= std::min(1.f, 1.f + pan);
        }
        bool finished = false;
        for (int f = 0; f < frames; ++f) {
            if (p.head >= double(n)) {
                if (!p.voice.loop) {
                    finished = true;
                    break;
                }
                p.head = std::fmod(p.head, double(n));
            }
            auto i0 = (long long)p.head;
            // The last frame blends towards the first when looping, so the seam has no jump;
            // otherwise it blends with itself.
            long long i1 = i0 + 1 < n ? i0 + 1 : (p.voice.loop ? 0 : i0);
            float t = float(p.head - double(i0));
            float l0 = s[size_t(i0 * ch)], l1 = s[size_t(i1 * ch)];
            // Mono feeds both ears, and channels past the second are not heard.
            float r0 = ch > 1 ? s[size_t(i0 * ch + 1)] : l0, r1 = ch > 1 ? s[size_t(i1 * ch + 1)] : l1;
            out[f * 2] += (l0 + (l1 - l0) * t) * left;
            out[f * 2 + 1] += (r0 + (r1 - r0) * t) * right;
            p.head += step;
        }
        it = finished ? playing_.erase(it) : std::next(it);
    }
    for (int i = 0; i < frames * 2; ++i)
        out[i] = clamp(out[i], -1.f, 1.f);
}

} // namespace engine::audio
