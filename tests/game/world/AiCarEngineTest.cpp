/*
 * Checks the chain of delayed calls that begins when a car enters an enemy's trigger: the run
 * behaviour is queued first and queues the normal one when it fires. The cases vary the car's tag
 * and whether the enemy is dead.
 */
#include "game/world/AiCarEngine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Case {
    const char* tag;
    bool dead;
    bool runs;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.tag << (c.dead ? " dead" : " alive"); }

class AiCarEngineTest : public ::testing::TestWithParam<Case> {};

TEST_P(AiCarEngineTest, ThePlayersCarInTheTriggerRunsTheBehaviourAfterTwoSecondsAndNormalAfterOneMore) {
    const Case c = GetParam();
    TestWorld world;
    auto& enemy = world.spawn("Enemy", {0, 0, 0});
    auto& trigger = enemy.add<BoxCollider>();
    trigger.size = {4, 2, 8};
    trigger.isTrigger = true;
    auto& engine = enemy.add<AiCarEngine>();
    engine.isDead = c.dead;
    world.frames(1);
    EXPECT_EQ(AiCarEngine::Instance.get(), &engine);

    // The car starts 40 units away, well outside a trigger 8 long, so nothing may be queued until
    // it is moved in.
    auto& car = world.spawn("Car", {0, 0, 40});
    car.setTag(c.tag);
    car.add<BoxCollider>().size = {2, 1, 4};
    // A kinematic body stays where setPosition puts it, free of gravity and contact forces.
    car.add<Rigidbody>().setIsKinematic(true);
    world.frames(2);
    EXPECT_FALSE(engine.isInvoking("EnemyBehaviourRun"));
    car.transform().setPosition({0, 0, 1});
    world.frames(3);
    EXPECT_EQ(engine.isInvoking("EnemyBehaviourRun"), c.runs);
    world.advance(AiCarEngine::kRunDelay);
    EXPECT_FALSE(engine.isInvoking("EnemyBehaviourRun"));
    EXPECT_EQ(engine.isInvoking("EnemyBehaviourNormal"), c.runs);
    // The extra 0.1 seconds carry the clock safely past the moment the second call is due.
    world.advance(AiCarEngine::kNormalDelay + 0.1);
    EXPECT_FALSE(engine.isInvoking("EnemyBehaviourNormal"));
}

INSTANTIATE_TEST_SUITE_P(Contacts, AiCarEngineTest,
                         ::testing::Values(Case{"Player", false, true}, Case{"Player", true, false},
                                           Case{"Civilian", false, false}));

} // namespace
