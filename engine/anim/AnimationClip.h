#pragma once
// An animation clip: keyframed local poses and active flags of the animator's object and its
// children (by path of names), and events that call an operation at a set time.
#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Transform;

enum class AnimatedProperty { LocalPosition, LocalEuler, LocalScale, Active };

struct Vector3Key {
    float time = 0.f;
    Vector3 value;
};

struct ClipTrack {
    std::string path; // child path from the animator's object, "" for the object itself
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<Vector3Key> keys; // sorted by time; for Active, x != 0 means shown
};

// An operation name sent to the animator's object, with an optional argument.
struct AnimationEvent {
    float time = 0.f;
    std::string function;
    Value argument;
};

class AnimationClip;

// What each track of a clip animates under one root, kept between samples: finding a child by
// path every frame is most of the cost of a flying helicopter. Found again when the clip, the
// root or anything below the root changes, or a target dies.
struct ClipTargets {
    const AnimationClip* clip = nullptr;
    const Transform* root = nullptr;
    unsigned long long hierarchyVersion = 0;
    struct Track {
        Ref<Transform> target;
        bool found = false;
        // The pair of keys the last sample fell between: the next one most often falls there too.
        size_t key = 0;
        // The last rotation keys turned into a rotation: a held angle is not worked out again.
        bool turned = false;
        Vector3 euler;
        Quaternion rotation;
        // The target's local pose version once the clip had posed it (for an active track,
        // whether it was shown).
        unsigned long long poseVersion = 0;
    };
    std::vector<Track> tracks;
    // The last sample switched an object on or off, whose scripts may have moved anything.
    bool switched = false;
    // A sample at `posedTime` left the targets as they are while their versions stay the same.
    bool posed = false;
    float posedTime = 0.f;
};

class AnimationClip {
public:
    std::string name;
    float length = 1.f; // seconds
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<AnimationEvent> events;

    AnimationClip() = default;
    AnimationClip(std::string n, float len, bool looping = false)
        : name(std::move(n)), length(len), loop(looping) {}

    // Building, as content authors clips.
    AnimationClip& position(std::string path, std::vector<Vector3Key> keys);
    AnimationClip& rotation(std::string path, std::vector<Vector3Key> eulerKeys);
    AnimationClip& scale(std::string path, std::vector<Vector3Key> keys);
    AnimationClip& active(std::string path, std::vector<std::pair<float, bool>> keys);
    AnimationClip& event(float time, std::string function, Value argument = {});

    // Poses `root` and its children as they are at `time` (seconds into the clip).
    void sample(Transform& root, float time) const;
    // The same, keeping what the tracks animate in `targets` for the next sample.
    void sample(Transform& root, float time, ClipTargets& targets) const;

    // Notes, after a sample at `time`, what it left, for `stillPosed`.
    void notePosed(float time, ClipTargets& targets) const;
    // True when a sample at `time` would change nothing: the noted sample was at that time and
    // since then nothing has moved a target or switched one it shows or hides. A clip held at its
    // end (a window wound down) then costs a look at each target instead of posing them all again.
    bool stillPosed(const Transform& root, float time, const ClipTargets& targets) const;

    // A keyframed value at time t: linear between keys, held before the first and after the last.
    static Vector3 evaluate(const std::vector<Vector3Key>& keys, float t);
    // The same, starting the search from the pair of keys at `hint` and leaving there the pair
    // it used.
    static Vector3 evaluate(const std::vector<Vector3Key>& keys, float t, size_t& hint);
    // Where a looping clip of `length` is at `t` seconds into its state: std::fmod(t, length), bit
    // for bit. `loops` keeps the whole loops already played, so the next frame's answer is found
    // in a few steps instead of a division.
    static float loopTime(float t, float length, int64_t& loops);
    // A step value: the last key at or before t (the first key before it).
    static Vector3 evaluateStep(const std::vector<Vector3Key>& keys, float t);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

} // namespace engine
