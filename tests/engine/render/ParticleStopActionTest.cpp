// A one-shot that hides its object when spent, and what it does when shown again: kept hit
// effects are replayed instead of remade, and must play as a new copy would.
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A one-shot burst of sparks, as a hit leaves on a car.
ParticleSystem& sparks(GameObject& go, ParticleStopAction stopAction) {
    auto& p = go.add<ParticleSystem>();
    p.looping = false;
    p.duration = 0.5f;
    p.startLifetime = 0.5f;
    p.emission.rateOverTime = 0.f;
    p.emission.bursts = {{0.f, 12}};
    p.shape.shape = ParticleShape::Sphere;
    p.shape.radius = 0.2f;
    p.stopAction = stopAction;
    return p;
}

} // namespace

TEST(ParticleStopAction, SpentOneShotHidesOnlyWhenSetTo) {
    for (auto action : {ParticleStopAction::None, ParticleStopAction::Disable}) {
        const bool hides = action == ParticleStopAction::Disable;
        SCOPED_TRACE(hides ? "hides" : "stays");
        TestWorld w;
        auto& go = w.spawn("Hit");
        auto& p = sparks(go, action);
        w.frame();
        EXPECT_EQ(p.particleCount(), 12);
        w.advance(0.45);
        EXPECT_TRUE(go.activeSelf()) << "hidden while its sparks are out";
        w.advance(0.1);
        EXPECT_EQ(p.particleCount(), 0);
        EXPECT_EQ(go.activeSelf(), !hides);
        // Shown again, the hidden one plays its whole burst anew.
        go.setActive(true);
        w.frame();
        EXPECT_EQ(p.particleCount(), hides ? 12 : 0);
        EXPECT_EQ(p.isPlaying(), hides);
    }
}

namespace {

// Shows the kept effect again when a round reaches it, from inside the particle step.
struct ShowOnHit : Behaviour {
    Ref<GameObject> kept;
    void onParticleCollision(GameObject&) override {
        if (kept) kept->setActive(true);
    }
};

} // namespace

// A kept effect shown again draws and moves exactly as a new copy made at that moment would: its
// turn comes after the systems already playing, and when shown from a hit reported during the
// particle step, not before the next frame. Two runs from the same seed, one replaying the kept
// effect and one making a new copy, give the same particles.
TEST(ParticleReplayTest, KeptEffectShownAgainPlaysAsANewCopyWould) {
    struct Run {
        std::vector<Particle> hit, smoke;
        int hitAtOnce = -1; // particles of the hit effect in the frame the round hits
    };
    auto run = [](bool replay) {
        Random::seed(7);
        TestWorld w;
        // The gun steps first, then the kept effect, then the exhaust: a replay that kept its old
        // place would step in the frame of the hit, and draw before the exhaust.
        auto& gun = w.spawn("Gun").add<ParticleSystem>();
        gun.shape.shape = ParticleShape::Point;
        gun.emission.rateOverTime = 0.f;
        gun.startSpeed = 20.f;
        gun.collision.enabled = true;
        auto& keptObject = w.spawn("HitEffect");
        ParticleSystem& kept = sparks(keptObject, ParticleStopAction::Disable);
        auto& exhaust = w.spawn("Exhaust").add<ParticleSystem>();
        exhaust.startLifetime = 3.f;
        exhaust.emission.rateOverTime = 30.f;
        exhaust.shape.shape = ParticleShape::Sphere;
        auto& car = w.spawn("Car", {0, 0, 10});
        car.add<BoxCollider>().size = {4, 4, 1};
        ShowOnHit& shower = car.add<ShowOnHit>();
        w.advance(0.6);
        EXPECT_FALSE(keptObject.activeSelf());
        ParticleSystem* hit = &kept;
        if (replay) {
            shower.kept = &keptObject;
        } else {
            // The new copy is made where the hit would show the kept one.
            auto& copy = w.spawn("HitEffect(Clone)");
            copy.setActive(false);
            hit = &sparks(copy, ParticleStopAction::Disable);
            shower.kept = &copy;
        }
        gun.emit(1);
        Run r;
        for (int f = 0; f < 60 && r.hitAtOnce < 0; ++f) {
            w.frame();
            if (hit->isPlaying()) r.hitAtOnce = hit->particleCount();
        }
        w.advance(0.2);
        r.hit = hit->particles();
        r.smoke = exhaust.particles();
        return r;
    };
    const Run replayed = run(true), fresh = run(false);
    EXPECT_EQ(fresh.hitAtOnce, 0);
    EXPECT_EQ(replayed.hitAtOnce, 0) << "stepped in the frame it was shown from a hit";
    ASSERT_EQ(replayed.hit.size(), 12u);
    ASSERT_EQ(fresh.hit.size(), 12u);
    ASSERT_EQ(replayed.smoke.size(), fresh.smoke.size());
    for (size_t i = 0; i < fresh.hit.size(); ++i) {
        EXPECT_EQ(replayed.hit[i].position, fresh.hit[i].position) << i;
        EXPECT_EQ(replayed.hit[i].velocity, fresh.hit[i].velocity) << i;
        EXPECT_EQ(replayed.hit[i].age, fresh.hit[i].age) << i;
    }
    for (size_t i = 0; i < fresh.smoke.size(); ++i)
        EXPECT_EQ(replayed.smoke[i].position, fresh.smoke[i].position) << i;
}
