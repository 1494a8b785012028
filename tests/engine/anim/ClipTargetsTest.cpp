// A playing clip keeps what its tracks animate between frames; whatever happens to the hierarchy
// below the animator, each frame it must pose what a fresh search by path would find.
#include "engine/anim/Animator.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A helicopter whose clip turns "Body/Rotor" and holds "Body/Gun" at a height.
struct Rig {
    TestWorld world;
    GameObject& heli = world.spawn("Heli");
    GameObject& body = world.spawn("Body", {}, &heli.transform());
    GameObject* rotor = &world.spawn("Rotor", {}, &body.transform());
    GameObject& gun = world.spawn("Gun", {}, &body.transform());
    Animator& anim = heli.add<Animator>();

    Rig() {
        world.makeCurrent();
        auto clip = std::make_shared<AnimationClip>("fly", 1.f, true);
        clip->rotation("Body/Rotor", {{0.f, {0, 0, 0}}, {1.f, {0, 360, 0}}});
        clip->position("Body/Gun", {{0.f, {0, 2, 0}}, {1.f, {0, 2, 0}}});
        auto c = std::make_shared<AnimatorController>();
        c->addState("Fly", clip);
        anim.setController(c);
    }
    // True when the clip turned `t` on the last frame: a track leaves its mark on the version.
    static bool posed(const Transform& t, unsigned long long before) { return t.version() != before; }
};

struct Change {
    const char* what;
    // Changes the hierarchy; returns the object the rotor track should pose from now on (or null).
    std::function<GameObject*(Rig&)> apply;
};

const Change kChanges[] = {
    {"rotor renamed",
     [](Rig& r) {
         r.rotor->setName("OldRotor");
         return static_cast<GameObject*>(nullptr);
     }},
    {"another object renamed into the path",
     [](Rig& r) {
         r.rotor->setName("OldRotor");
         r.gun.setName("Rotor");
         return &r.gun;
     }},
    {"rotor moved out of the body",
     [](Rig& r) {
         r.rotor->transform().setParent(&r.heli.transform());
         return static_cast<GameObject*>(nullptr);
     }},
    {"a second rotor put first",
     [](Rig& r) {
         auto& spare = r.world.spawn("Rotor", {}, &r.body.transform());
         spare.transform().setAsFirstSibling();
         return &spare;
     }},
    {"body renamed",
     [](Rig& r) {
         r.body.setName("Hull");
         return static_cast<GameObject*>(nullptr);
     }},
    {"rotor destroyed and made again",
     [](Rig& r) {
         destroy(r.rotor);
         r.world.frame();
         return &r.world.spawn("Rotor", {}, &r.body.transform());
     }},
};

// Swaps the gun for a new one of the same name when switched on.
struct Swapper : Behaviour {
    Ref<GameObject> gun;
    void onEnable() override {
        if (!gun) return;
        gun->setName("Spent");
        createObject("Gun", &transform());
    }
};

} // namespace

TEST(ClipTargets, FollowTheHierarchyBelowTheAnimator) {
    for (const auto& change : kChanges) {
        SCOPED_TRACE(change.what);
        Rig rig;
        rig.world.frames(3);
        ASSERT_NE(rig.rotor->transform().localRotation(), Quaternion::identity());
        GameObject* old = rig.rotor;
        Ref<GameObject> oldRef(old);
        GameObject* now = change.apply(rig);

        const auto oldBefore = oldRef ? oldRef->transform().version() : 0;
        const auto nowBefore = now ? now->transform().version() : 0;
        const auto gunBefore = rig.gun.transform().version();
        rig.world.frame();
        if (now) {
            EXPECT_TRUE(Rig::posed(now->transform(), nowBefore));
        }
        if (oldRef && oldRef.get() != now) {
            EXPECT_FALSE(Rig::posed(oldRef->transform(), oldBefore));
        }
        // The gun track still finds the gun unless the change took its place or its path.
        const bool gunKept = rig.gun.name() == "Gun" && rig.body.name() == "Body";
        EXPECT_EQ(Rig::posed(rig.gun.transform(), gunBefore), gunKept || now == &rig.gun);
    }
}

TEST(ClipTargets, AnObjectSwitchedOnByATrackMayReshapeWhatTheNextTrackFinds) {
    // Switching the body on wakes a script that swaps the gun for a new one of the same name.
    TestWorld world;
    world.makeCurrent();
    auto& heli = world.spawn("Heli");
    auto& body = world.spawn("Body", {}, &heli.transform());
    auto& gun = world.spawn("Gun", {}, &body.transform());
    body.add<Swapper>().gun = &gun;
    auto& anim = heli.add<Animator>();
    auto clip = std::make_shared<AnimationClip>("show", 1.f, true);
    clip->active("Body", {{0.f, false}, {0.5f, true}});
    clip->position("Body/Gun", {{0.f, {0, 3, 0}}, {1.f, {0, 3, 0}}});
    auto c = std::make_shared<AnimatorController>();
    c->addState("Show", clip);
    anim.setController(c);

    world.advance(0.25); // body off, the gun posed
    EXPECT_FLOAT_EQ(gun.transform().localPosition().y, 3.f);
    for (int i = 0; i < 60 && !body.activeSelf(); ++i)
        world.frame();
    ASSERT_TRUE(body.activeSelf());
    // The body came on in this frame, before the gun track: the new gun is posed at once.
    Transform* fresh = body.transform().find("Gun");
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, &gun.transform());
    EXPECT_FLOAT_EQ(fresh->localPosition().y, 3.f);
    gun.transform().setLocalPosition({});
    world.frame();
    EXPECT_FLOAT_EQ(gun.transform().localPosition().y, 0.f);
}

TEST(ClipTargets, HeldAngleGivesTheSameRotationEveryFrame) {
    TestWorld world;
    world.makeCurrent();
    auto& heli = world.spawn("Heli");
    auto& anim = heli.add<Animator>();
    auto clip = std::make_shared<AnimationClip>("tilt", 1.f, true);
    clip->rotation("", {{0.f, {10, 20, 30}}, {0.5f, {10, 20, 30}}, {1.f, {40, 50, 60}}});
    auto c = std::make_shared<AnimatorController>();
    c->addState("Tilt", clip);
    anim.setController(c);
    const Quaternion held = Quaternion::euler(10, 20, 30).normalized();
    for (int i = 0; i < 20; ++i) {
        world.frame();
        const float t = std::fmod(anim.stateTime(), 1.f);
        if (t > 0.5f) continue;
        SCOPED_TRACE(t);
        const Quaternion q = heli.transform().localRotation();
        EXPECT_EQ(q.x, held.x);
        EXPECT_EQ(q.y, held.y);
        EXPECT_EQ(q.z, held.z);
        EXPECT_EQ(q.w, held.w);
        heli.transform().setLocalRotation(Quaternion::identity()); // a script turns it between frames
    }
    // Off the held stretch, the angle is worked out afresh.
    world.advance(0.6);
    const float t = std::fmod(anim.stateTime(), 1.f);
    ASSERT_GT(t, 0.5f);
    const Quaternion want = Quaternion::euler(AnimationClip::evaluate(clip->tracks[0].keys, t)).normalized();
    EXPECT_EQ(heli.transform().localRotation().w, want.w);
}

// A clip sampled from the pair of keys it used last gives, bit for bit, what a search of all its
// keys gives, whichever way time moves: on, back, across several keys, round a loop, onto a key,
// onto two keys at one time, before the first and past the last.
TEST(ClipTargets, KeysFoundFromTheLastPairAreTheKeysASearchFinds) {
    const std::vector<Vector3Key> keys = {{0.f, {0, 0, 0}},  {0.25f, {1, -2, 3}}, {0.5f, {4, 4, -1}},
                                          {0.5f, {9, 0, 0}}, {0.8f, {-3, 7, 2}},  {1.f, {0, 1, 0}}};
    struct Walk {
        const char* name;
        std::vector<float> times;
    };
    const Walk walks[] = {
        {"on by frames", {0.01f, 0.03f, 0.2f, 0.26f, 0.49f, 0.51f, 0.79f, 0.99f}},
        {"back", {0.9f, 0.7f, 0.3f, 0.1f}},
        {"jumps", {0.1f, 0.9f, 0.3f, 0.6f, 0.05f}},
        {"round a loop", {0.95f, 0.02f, 0.97f, 0.01f}},
        {"onto keys", {0.25f, 0.5f, 0.8f, 0.5f, 0.25f, 0.f, 1.f}},
        {"outside", {-1.f, 0.4f, 2.f, 0.6f, -0.5f}},
    };
    auto same = [](Vector3 a, Vector3 b) {
        return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
               std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
               std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
    };
    for (const auto& walk : walks) {
        SCOPED_TRACE(walk.name);
        size_t hint = 0;
        for (float t : walk.times) {
            SCOPED_TRACE(t);
            const Vector3 searched = AnimationClip::evaluate(keys, t);
            EXPECT_TRUE(same(AnimationClip::evaluate(keys, t, hint), searched));
        }
    }
    // The posed child follows the keys too, frame by frame.
    TestWorld world;
    world.makeCurrent();
    auto& car = world.spawn("Car");
    auto& anim = car.add<Animator>();
    auto clip = std::make_shared<AnimationClip>("weave", 1.f, true);
    clip->position("", keys);
    auto c = std::make_shared<AnimatorController>();
    c->addState("Weave", clip);
    anim.setController(c);
    for (int i = 0; i < 90; ++i) {
        world.frame();
        const float t = std::fmod(anim.stateTime(), 1.f);
        SCOPED_TRACE(t);
        EXPECT_TRUE(same(car.transform().localPosition(), AnimationClip::evaluate(keys, t)));
    }
}
