/*
 * Builds keyframe tracks and events, then poses a transform hierarchy from them at a given time.
 * The builder calls sort what they are given, and the key searches rely on that order. Sampling
 * finds each track's target by path and keeps it in a ClipTargets cache, along with key positions
 * and the last rotation. After a sample, notePosed records what was left behind, and stillPosed
 * compares against that record so a caller can skip an identical sample.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {
// The stable sort keeps keys of equal time in the order they were given. Two keys at one time make
// a jump: between the first and last key, evaluate returns the later of the two at that moment.
void sortKeys(std::vector<Vector3Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Vector3Key& a, const Vector3Key& b) { return a.time < b.time; });
}
// Equal bits guarantee the same conversion result: 0 and -0 count as different, while a NaN
// matches itself if its bits agree.
bool sameBits(Vector3 a, Vector3 b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}
} // namespace

AnimationClip& AnimationClip::position(std::string path, std::vector<Vector3Key> keys) {
    sortKeys(keys);
    tracks.push_back({std::move(path), AnimatedProperty::LocalPosition, std::move(keys)});
    return *this;
}
AnimationClip& AnimationClip::rotation(std::string path, std::vector<Vector3Key> eulerKeys) {
    sortKeys(eulerKeys);
    tracks.push_back({std::move(path), AnimatedProperty::LocalEuler, std::move(eulerKeys)});
    return *this;
}
AnimationClip& AnimationClip::scale(std::string path, std::vector<Vector3Key> keys) {
    sortKeys(keys);
    tracks.push_back({std::move(path), AnimatedProperty::LocalScale, std::move(keys)});
    return *this;
}
AnimationClip& AnimationClip::active(std::string path, std::vector<std::pair<float, bool>> keys) {
    std::vector<Vector3Key> k;
    // The flag becomes 1 or 0 in x so it can share the vector key type; sample reads it back as x
    // != 0.
    for (auto [t, on] : keys)
        k.push_back({t, {on ? 1.f : 0.f, 0, 0}});
    sortKeys(k);
    tracks.push_back({std::move(path), AnimatedProperty::Active, std::move(k)});
    return *this;
}
AnimationClip& AnimationClip::event(float time, std::string function, Value argument) {
    events.push_back({time, std::move(function), std::move(argument)});
    // Events sharing a time stay in the order they were added, which is the order
    // Animator::fireEvents goes through them.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return *this;
}

Vector3 AnimationClip::evaluate(const std::vector<Vector3Key>& keys, float t) {
    size_t hint = 0;
    return evaluate(keys, t, hint);
}

Vector3 AnimationClip::evaluate(const std::vector<Vector3Key>& keys, float t, size_t& hint) {
    if (keys.empty()) return {};
    // These two exits leave t strictly between the first and last key, so the search below lands
    // on a key that has a predecessor.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // `next` is the first key after t, as a search of all the keys would find it.
    size_t next = hint + 1;
    // The size test comes first because the hint is the caller's and may not fit these keys.
    if (!(next < keys.size() && keys[hint].time <= t && t < keys[next].time)) {
        next = size_t(std::upper_bound(keys.begin(), keys.end(), t,
                                       [](float v, const Vector3Key& k) { return v < k.time; }) -
                      keys.begin());
        hint = next - 1;
    }
    const Vector3Key &a = keys[next - 1], &b = keys[next];
    float span = b.time - a.time;
    // With keys 0 at 0 s and 10 at 2 s, t = 0.5 gives f = 0.25 and a value of 2.5.
    float f = span > 0 ? (t - a.time) / span : 1.f;
    return a.value + (b.value - a.value) * f;
}

float AnimationClip::loopTime(float t, float length, int64_t& loops) {
    // fmod's remainder is exact: t - n * length for the whole loops n. While n stays well below
    // 2^24 a double holds n * length and that difference exactly, so the nearest n is found by
    // stepping from the last frame's.
    constexpr int64_t kMostLoops = int64_t(1) << 24;
    if (t >= 0.f && t < std::numeric_limits<float>::infinity() && length > 0.f)
        for (int step = 0; step < 4 && loops >= 0 && loops < kMostLoops; ++step) {
            // For t = 7, length = 2 and loops = 2 the rest is 3, so loops becomes 3 and the next
            // pass returns 1. Both factors have at most 24 significant bits, so the product fits
            // in a double's 53.
            const double rest = double(t) - double(loops) * double(length);
            if (rest < 0.0)
                --loops;
            else if (rest >= double(length))
                ++loops;
            else
                return float(rest);
        }
    const float rest = std::fmod(t, length);
    // Reached when the count was too far off for four steps or the input was out of range. Adding
    // 0.5 before the floor rounds to the nearest whole loop, so a slightly low quotient still
    // counts right.
    const double n = std::floor((double(t) - double(rest)) / double(length) + 0.5);
    // A NaN fails the comparisons and gives 0, which keeps it away from the integer cast.
    loops = n >= 0.0 && n < double(kMostLoops) ? int64_t(n) : 0;
    return rest;
}

Vector3 AnimationClip::evaluateStep(const std::vector<Vector3Key>& keys, float t) {
    if (keys.empty()) return {};
    // With keys on at 0 s and off at 2 s, 1.9 still reads the first key and 2 reads the second.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float v, const Vector3Key& k) { return v < k.time; });
    return next == keys.begin() ? keys.front().value : (next - 1)->value;
}

void AnimationClip::sample(Transform& root, float time) const {
    ClipTargets targets;
    sample(root, time, targets);
}

void AnimationClip::sample(Transform& root, float time, ClipTargets& cache) const {
    auto findAll = [&] {
        cache.clip = this;
        cache.root = &root;
        cache.hierarchyVersion = root.hierarchyVersion();
        cache.tracks.resize(tracks.size());
        for (size_t i = 0; i < tracks.size(); ++i) {
            Transform* t = tracks[i].path.empty() ? &root : root.find(tracks[i].path);
            cache.tracks[i].target = t;
            cache.tracks[i].found = t != nullptr;
        }
    };
    if (cache.clip != this || cache.root != &root || cache.tracks.size() != tracks.size()) {
        // Key hints and kept rotations may come from another clip's tracks, so they are dropped
        // here. The refresh further down keeps them, because a change of target does not affect
        // them.
        cache.tracks.clear();
        findAll();
    }
    cache.switched = false;
    cache.posed = false;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const auto& track = tracks[i];
        if (track.keys.empty()) continue;
        auto& kept = cache.tracks[i];
        // A track may switch on an object whose scripts reshape the hierarchy: the tracks after
        // it look again.
        Transform* target = kept.target.get();
        // A path that found nothing is not retried until the hierarchy version changes.
        if (cache.hierarchyVersion != root.hierarchyVersion() || (kept.found && !target)) {
            // The track count is unchanged, so the resize inside does not move the elements and
            // `kept` stays valid.
            findAll();
            target = kept.target.get();
        }
        if (!target) continue; // a clip made for another hierarchy animates what it finds
        switch (track.property) {
        case AnimatedProperty::LocalPosition:
            target->setLocalPosition(evaluate(track.keys, time, kept.key));
            break;
        case AnimatedProperty::LocalEuler: {
            const Vector3 euler = evaluate(track.keys, time, kept.key);
            if (!kept.turned || !sameBits(kept.euler, euler)) {
                kept.turned = true;
                kept.euler = euler;
                kept.rotation = Quaternion::euler(euler);
            }
            target->setLocalRotation(kept.rotation);
            break;
        }
        case AnimatedProperty::LocalScale:
            target->setLocalScale(evaluate(track.keys, time, kept.key));
            break;
        case AnimatedProperty::Active: {
            bool on = evaluateStep(track.keys, time).x != 0.f;
            // An object already in the wanted state is left alone and does not set `switched`,
            // which would keep notePosed from noting the pose.
            if (target->gameObject().activeSelf() != on) {
                target->gameObject().setActive(on);
                cache.switched = true;
            }
            break;
        }
        }
    }
}

void AnimationClip::notePosed(float time, ClipTargets& cache) const {
    // Scripts woken or put to sleep by a switch may have moved a target after the clip did: the
    // next sample poses them again, as it would have.
    cache.posed = !cache.switched && cache.clip == this && cache.tracks.size() == tracks.size();
    if (!cache.posed) return;
    cache.posedTime = time;
    for (size_t i = 0; i < tracks.size(); ++i) {
        auto& kept = cache.tracks[i];
        const Transform* target = kept.target.get();
        if (!target) continue;
        // What an active track left is its object shown or hidden, no switch since.
        kept.poseVersion = tracks[i].property == AnimatedProperty::Active ? target->gameObject().activeSelf()
                                                                          : target->localPoseVersion();
    }
}

bool AnimationClip::stillPosed(const Transform& root, float time, const ClipTargets& cache) const {
    if (!cache.posed || cache.clip != this || cache.root != &root || cache.tracks.size() != tracks.size() ||
        cache.hierarchyVersion != root.hierarchyVersion() ||
        std::bit_cast<uint32_t>(cache.posedTime) != std::bit_cast<uint32_t>(time))
        return false;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const auto& track = tracks[i];
        if (track.keys.empty()) continue;
        const auto& kept = cache.tracks[i];
        const Transform* target = kept.target.get();
        if (!target) {
            if (kept.found) return false; // gone: the sample looks again
            continue;
        }
        // This must read the same quantity that notePosed stored, or the comparison means nothing.
        const unsigned long long now = track.property == AnimatedProperty::Active
                                           ? target->gameObject().activeSelf()
                                           : target->localPoseVersion();
        if (now != kept.poseVersion) return false;
    }
    return true;
}

} // namespace engine
