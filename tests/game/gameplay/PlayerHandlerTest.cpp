/*
 * Checks how the player's car is put back on the road when stuck or lost, and how it dies, shows
 * hits and sounds when burning. The running fixture starts the run and waits out the count-in,
 * since no car is put back before that; tests then place the car with put() and read its position
 * after a frame or a few seconds. The handler's speed is set by hand and is separate from the
 * body's velocity. The death fixture adds the lose sound, a saved bonus, a banner and a listener
 * that collects each car reported dead.
 */
#include "GameplayFixture.h"

#include "engine/audio/AudioSystem.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"

#include <cmath>

namespace {

// A run that has passed its count-in, with the car's handler and body at hand.
class RunningCarTest : public GameplayTest {
protected:
    engine::Rigidbody* body = nullptr;
    RunningCarTest() {
        gp->StartGameplay();
        // Set before the clock runs: with a low speed the car would count as stuck and be moved as
        // soon as the run starts.
        handler().speed = 60; // the test car has no engine of its own to report it
        // Just past the five seconds of the count-in.
        world.advance(5.05);
        body = car().getComponent<engine::Rigidbody>();
    }
    // Places the car with a velocity of 20 along z, so a car that was put back, which leaves at
    // 10, can be told from one left alone. The speed is what the stuck rule looks at.
    void put(engine::Vector3 p, float speed) {
        car().transform().setPosition(p);
        body->setVelocity({0, 0, 20});
        handler().speed = speed;
    }
};

struct RecoveryCase {
    const char* what;
    engine::Vector3 position;
    float speed;
    bool recovered;
};
void PrintTo(const RecoveryCase& c, std::ostream* os) { *os << c.what; }

class Recovery : public RunningCarTest, public ::testing::WithParamInterface<RecoveryCase> {};

TEST_P(Recovery, StuckOrOffRoadCarIsPutBackAhead) {
    const auto& c = GetParam();
    // Without a started run the cases that expect no recovery would pass for the wrong reason.
    ASSERT_TRUE(gp->gameStarted);
    put(c.position, c.speed);
    world.frames(1);
    const auto p = car().transform().position();
    if (c.recovered) {
        // A car put back stands in the middle of the road, 2 up and 10 further on: from z 50 to
        // about 60. The wider margin on z allows for the distance driven within the frame.
        EXPECT_NEAR(p.x, 0.f, 1e-3f) << c.what;
        EXPECT_NEAR(p.y, 2.f, 1e-3f) << c.what;
        EXPECT_NEAR(p.z, c.position.z + 10.f, 0.5f) << c.what;
        EXPECT_NEAR(body->velocity().z, 10.f, 0.5f) << c.what;
        EXPECT_NEAR(body->velocity().x, 0.f, 1e-3f) << c.what;
    } else {
        EXPECT_NEAR(p.x, c.position.x, 1e-3f) << c.what;
        // The margin on height leaves room for a frame of gravity.
        EXPECT_NEAR(p.y, c.position.y, 0.1f) << c.what;
    }
}

// The limits themselves are still allowed: speed 4.9 is stuck and 5 is not, x 30.5 is off the road
// and 30 is not. Each distance is tried on both sides, as the rule is the same left and right,
// above and below.
INSTANTIATE_TEST_SUITE_P(Rule, Recovery,
                         ::testing::Values(RecoveryCase{"slow", {0, 0.5f, 50}, 4.9f, true},
                                           RecoveryCase{"at speed 5", {0, 0.5f, 50}, 5.f, false},
                                           RecoveryCase{"far right", {30.5f, 0.5f, 50}, 60, true},
                                           RecoveryCase{"far left", {-30.5f, 0.5f, 50}, 60, true},
                                           RecoveryCase{"at the edge", {30.f, 0.5f, 50}, 60, false},
                                           RecoveryCase{"thrown up", {0, 10.5f, 50}, 60, true},
                                           RecoveryCase{"fallen through", {0, -10.5f, 50}, 60, true},
                                           RecoveryCase{"on the road", {3, 0.5f, 50}, 60, false}));

// Nosed into a stopped van, a car that does not steer pushes it along just over the stuck speed:
// held slow for three seconds in a row, it is put back all the same.
TEST_F(RunningCarTest, ACarHeldSlowForThreeSecondsIsPutBackAhead) {
    // put() places the car at x 3 here, so a car found at x 0 must have been moved by the handler.
    const auto recovered = [&] { return std::abs(car().transform().position().x) < 1e-3f; };
    // Speed 7 is over the limit of 5, so the immediate rule stays out of it and only the three
    // seconds can act.
    put({3, 0.5f, 50}, 7);
    world.advance(2.9);
    EXPECT_FALSE(recovered()) << "a moment slow is no reason";
    // Brings the slow time to 3.1 s, just past the limit.
    world.advance(0.2);
    EXPECT_TRUE(recovered());
    EXPECT_NEAR(body->velocity().z, 10.f, 0.5f);

    // Speeding up in between starts the count again.
    put({3, 0.5f, 50}, 7);
    // Two slow seconds, one frame at 30, then two more at 14: four in all, but never three in a
    // row, so the car must stay.
    world.advance(2.0);
    handler().speed = 30;
    world.frames(1);
    handler().speed = 14;
    world.advance(2.0);
    EXPECT_FALSE(recovered());
    // If 15 still counted as slow, the two seconds at 14 and these two would add up to four and
    // move the car.
    handler().speed = 15;
    world.advance(2.0);
    EXPECT_FALSE(recovered()) << "at 15 km/h it is moving on";
}

TEST_F(GameplayTest, NoRecoveryDuringTheCountIn) {
    gp->StartGameplay();
    car().transform().setPosition({40, 0.5f, 0});
    // The car is at x 40, well past the edge at 30, yet it stays there for 4.9 s; at 5.1 s the run
    // has started and it is moved.
    world.advance(4.9);
    EXPECT_NEAR(car().transform().position().x, 40.f, 1e-3f);
    world.advance(0.2);
    EXPECT_NEAR(car().transform().position().x, 0.f, 1e-3f) << "once the run has started it is";
}

TEST_F(RunningCarTest, NoRecoveryAfterGameOverOrForAKinematicBody) {
    // Position 40 would otherwise be corrected within a frame, so the body being kinematic is what
    // prevents it.
    body->setIsKinematic(true);
    put({40, 0.5f, 0}, 60);
    world.frames(2);
    EXPECT_NEAR(car().transform().position().x, 40.f, 1e-3f);

    body->setIsKinematic(false);
    handler().OnGameOver(0.1f);
    // Both off the road and at speed 0, so after the game is over neither reason may move the car.
    put({40, 0.5f, 0}, 0);
    world.frames(2);
    EXPECT_NEAR(car().transform().position().x, 40.f, 0.1f);
}

TEST_F(RunningCarTest, NoRecoveryWithoutARoadPool) {
    engine::destroy(engine::find("Road"));
    // The road has to be really gone before the car is placed off it.
    world.frames(1);
    put({40, 0.5f, 0}, 60);
    world.frames(2);
    EXPECT_NEAR(car().transform().position().x, 40.f, 1e-3f);
}

// The player's death and the boss's ram.
class DeathTest : public RunningCarTest {
protected:
    std::vector<VX_PlayerHandler*> died;
    engine::AudioSource* jingle = nullptr;
    DeathTest() {
        // The handlers are stored rather than counted, so a test can check both how many deaths
        // were reported and whose they were.
        VX_PlayerHandler::OnPlayerDied.subscribe([this](VX_PlayerHandler& h) { died.push_back(&h); });
        jingle = &world.spawn("Winlose").add<engine::AudioSource>();
        // Kept from starting by itself, so a sound found on this source was started by the death.
        jingle->playOnAwake = false;
        gp->Winlose = jingle;
        gp->lose = engine::AudioClip::silence("lose", 1.f);
        gp->gameplayCanvas->setEnabled(true);
        failPanel->SaveFreeCash(50.f); // a fail pays twice the bonus
        AdsManager::Instance().ShowBanner();
        // The banner's own calls are dropped and only those made by the death remain to be
        // counted.
        net->calls.clear();
    }
};

TEST_F(DeathTest, HPZeroShowsGameOverPaysTheFailPanelAndStopsTheCar) {
    handler().HPZero();
    EXPECT_FALSE(gp->gameplayCanvas->enabled());
    EXPECT_TRUE(gp->gameoverCanvas->enabled());
    EXPECT_TRUE(world.system<engine::AudioSystem>().hasOneShots(*jingle)) << "the lose jingle";
    EXPECT_EQ(net->count("banner.hide"), 2) << "every banner goes";
    EXPECT_EQ(engine::Prefs::getInt("Currency"), 100) << "the fail panel's payout";
    EXPECT_EQ(died, std::vector<VX_PlayerHandler*>{&handler()});
    EXPECT_TRUE(handler().gameOver);

    // With the saved bonus of 50, each death pays 100, so the second call brings the cash to 200.
    handler().HPZero(); // every call repeats the death
    EXPECT_EQ(died.size(), 2u);
    EXPECT_EQ(engine::Prefs::getInt("Currency"), 200);
}

TEST_F(DeathTest, BossRamStopsTheCarWithoutTheGameOverPanel) {
    // The boss starts 6 ahead and comes at 20 towards the car; its box is 4 long, so its front is
    // only 4 from the car's centre.
    auto& boss = world.spawn("BossCar", car().transform().position() + engine::Vector3{0, 0, 6});
    boss.setTag("Boss");
    auto& bossBody = boss.add<engine::Rigidbody>();
    // Without this the boss would drop on its way and might miss the car.
    bossBody.setUseGravity(false);
    boss.add<engine::BoxCollider>().size = {2, 1, 4};
    bossBody.setVelocity({0, 0, -20});
    // Runs until the first death is reported, for 60 frames at most, so a ram that never happens
    // fails the test below instead of looping forever.
    for (int i = 0; i < 60 && died.empty(); ++i)
        world.frame();

    ASSERT_EQ(died.size(), 1u);
    EXPECT_TRUE(handler().gameOver);
    // Unlike HPZero, a ram reports the death and ends the run but leaves the canvases, the sound
    // and the payout alone.
    EXPECT_TRUE(gp->gameplayCanvas->enabled());
    EXPECT_FALSE(gp->gameoverCanvas->enabled());
    EXPECT_EQ(engine::Prefs::getInt("Currency"), 0) << "no fail panel payout";
    EXPECT_FALSE(world.system<engine::AudioSystem>().hasOneShots(*jingle));
}

TEST_F(DeathTest, OtherCollisionsAreHarmless) {
    auto& wall = world.spawn("Wall", car().transform().position() + engine::Vector3{0, 0, 6});
    // Any tag but Boss will do: touching this object must not count as a ram.
    wall.setTag("Enemy");
    wall.add<engine::BoxCollider>().size = {4, 4, 1};
    world.advance(1);
    EXPECT_TRUE(died.empty());
    EXPECT_FALSE(handler().gameOver);
}

TEST_F(RunningCarTest, HitEffectAppearsOnTheCar) {
    handler().EffectOn();
    ASSERT_EQ(car().transform().childCount(), 1u);
    const std::string name = car().transform().child(0)->gameObject().name();
    // The name is matched by its start only, because an instantiated object gets a suffix such as
    // "(Clone)".
    EXPECT_EQ(name.rfind("Hit", 0), 0u) << name;
}

// Every hit shows one effect on the car. One that hides when its sparks are spent is shown again
// by a later hit; while it still shows, a hit makes another; one that never hides is made anew.
TEST_F(RunningCarTest, SpentHitEffectsAreShownAgainInsteadOfMadeAnew) {
    // One burst of ten sparks at time 0 that live half a second, after which the object disables
    // itself: hidden again by 0.6 s, still showing at 0.2 s.
    static const engine::Template kSparks{"Sparks", [](engine::GameObject& root) {
                                              auto& ps = root.add<engine::ParticleSystem>();
                                              ps.looping = false;
                                              ps.duration = ps.startLifetime = 0.5f;
                                              ps.emission.rateOverTime = 0.f;
                                              ps.emission.bursts = {{0.f, 10}};
                                              ps.stopAction = engine::ParticleStopAction::Disable;
                                          }};
    // An empty object has nothing that could hide it, so it can never be reused.
    static const engine::Template kLingers{"Lingers", [](engine::GameObject&) {}};
    struct Case {
        const char* what;
        const engine::Template* effect;
        double between; // game seconds from the first hit to the second
        size_t children;
    };
    const Case cases[] = {
        {"spent, shown again", &kSparks, 0.6, 1},
        {"still showing, another made", &kSparks, 0.2, 2},
        {"never hides, made anew", &kLingers, 0.6, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Effects of the previous case are destroyed and a frame is run, so the child count starts
        // from zero.
        for (auto* t : car().transform().children())
            engine::destroy(&t->gameObject());
        world.frame();
        // All eight entries hold the same effect, so the outcome does not depend on which one a
        // hit picks.
        handler().EffectOfHit.assign(8, *c.effect);
        handler().EffectOn();
        world.advance(c.between);
        handler().EffectOn();
        world.frame();
        // One child after two hits means that the first effect was used again; two mean that a
        // second one was made.
        ASSERT_EQ(car().transform().childCount(), c.children);
        for (auto* t : car().transform().children())
            EXPECT_TRUE(t->gameObject().activeSelf());
        if (c.effect == &kSparks) {
            // The one shown last plays its whole burst.
            auto* last =
                car().transform().child(c.children - 1)->gameObject().getComponent<engine::ParticleSystem>();
            ASSERT_TRUE(last);
            // An effect shown again must restart its burst: merely switching the object on would
            // leave it with its sparks already spent.
            EXPECT_EQ(last->particleCount(), 10);
        }
    }
}

TEST_F(RunningCarTest, BurnSoundPlaysTheFirstVoice) {
    auto& source = car().add<engine::AudioSource>();
    source.playOnAwake = false;
    handler().BurnAudio = &source;
    handler().BurnVoices = {engine::AudioClip::silence("burn", 1.f),
                            engine::AudioClip::silence("other", 1.f)};
    // The source starts without a clip, so the handler has to give it the first voice before it
    // plays.
    handler().PlayBurnSound();
    ASSERT_TRUE(source.clip);
    EXPECT_EQ(source.clip->name(), "burn");
    EXPECT_TRUE(source.isPlaying());
}

} // namespace
