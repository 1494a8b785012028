/*
 * Plays enemy cars through the director and checks what their damage components do with hits,
 * deaths and kill reports. The fixture sets up the gameplay handler and the player's car. A test
 * then picks a level row, gets a director whose templates build destructible enemies, starts the
 * level and applies damage by a direct call or by message. A death is reported a little after the
 * killing hit, so time is advanced before the kill count, `sent` or the shared flags are read. The
 * tests that loop over several runs reset the CarCheck statics first and clear the road at the end
 * of each pass.
 */
#include "EnemiesFixture.h"

#include "engine/ui/Slider.h"
#include "game/enemies/EnemyDamageManager.h"
#include "game/enemies/EnemyamageManager2.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_PlayerHandler.h"

#include <algorithm>

namespace {

// One enemy car with its bar, body and engine; `second` picks the whole-number variant.
void buildEnemy(engine::GameObject& root, bool second, const std::string& tag) {
    root.setTag(tag);
    auto& bar = engine::createObject("EnemyHealth", &root.transform());
    auto& slider = bar.add<engine::Slider>();
    bar.add<Enemy_Health_Bar>().slider = &slider;
    auto& body = engine::createObject("Body", &root.transform());
    // clearRun finds the enemies by this component, and the hit-point test reads isDead from it,
    // so both variants carry it.
    root.add<AiCarEngine>();
    if (second) {
        auto& dm = root.add<EnemyamageManager2>();
        dm.EnemyHealth = &bar;
        dm.Current_Enemy = &body;
        // Only this variant gets a shooter child; the fractional one is built without it.
        dm.EnemyShooter = &engine::createObject("Shooter", &root.transform());
    } else {
        auto& dm = root.add<EnemyDamageManager>();
        dm.EnemyHealth = &bar;
        dm.Current_Enemy = &body;
    }
}

class DamageManagersTest : public EnemiesTest {
protected:
    VX_GamePlayHandler* gp = nullptr;
    VX_PlayerHandler* player = nullptr;
    engine::GameObject* glass = nullptr;

    DamageManagersTest() {
        // The instance is static and could still point at the car of an earlier test.
        VX_PlayerHandler::Instance.reset();
        auto& controller = world.spawn("VX_GamePlayHandler");
        // Kept inactive while GlassBrokenAnimation is filled in, so the handler does not wake with
        // the field empty.
        controller.setActive(false);
        gp = &controller.add<VX_GamePlayHandler>();
        glass = &world.spawn("GlassBroken");
        gp->GlassBrokenAnimation = glass;
        controller.setActive(true);
        auto& car = world.spawn("Car1(Clone)");
        car.setTag("Player");
        player = &car.add<VX_PlayerHandler>();
    }

    // The director sends the given cars for the single simple car and the simple-car pair.
    CarCheck& directorWith(const LevelsInfo& r, bool secondVariantInPair = false) {
        // Passing false holds back the first frame, so the two templates replaced below are in
        // place before the director runs; the frame is then run at the end.
        auto& d = makeDirector(r, false);
        d.SimpleEnemycar = {"Enemy", [](engine::GameObject& root) {
                                sent.push_back("Enemy");
                                buildEnemy(root, false, "Enemy");
                            }};
        // Both cars hang under one root and carry different tags, "Enemy" on the left and "Enemy2"
        // on the right. The right one can be the whole-number variant, which gives a mixed pair.
        d.DoubleSimpleEnemyCar = {
            "Pair", [secondVariantInPair](engine::GameObject& root) {
                sent.push_back("Pair");
                buildEnemy(engine::createObject("Left", &root.transform()), false, "Enemy");
                buildEnemy(engine::createObject("Right", &root.transform()), secondVariantInPair, "Enemy2");
            }};
        world.frames(1);
        return d;
    }
    template <class T> std::vector<T*> managers() { return world.findObjectsOfType<T>(true); }
    // Clears the road and the director for the next case.
    void clearRun() {
        // Roots are collected before anything is destroyed. The engines of a pair sit on Left and
        // Right and lead up to the same root, which must be listed once so it is not destroyed
        // twice.
        std::vector<engine::GameObject*> roots;
        for (auto* e : world.findObjectsOfType<AiCarEngine>(true)) {
            auto* root = &e->transform().root().gameObject();
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
        }
        for (auto* r : roots)
            engine::destroy(r);
        // The fixture's `director` pointer is stale from here until directorWith is called again.
        engine::destroy(director->gameObject());
        world.frames(1);
    }
};

TEST_F(DamageManagersTest, HitsLowerHitPointsUntilBelowZeroAndOnlyTheFirstKillingHitStartsTheDeath) {
    struct Case {
        const char* name;
        bool second;
        float hp;
        std::vector<float> hits;
        float hpAfter;
        int kills;
    };
    // Second row: 40 - 40 = 0 kills, 0 - 20 = -20 is still subtracted, and the third hit changes
    // nothing because the points are already below zero; the kill count stays 1. Last row: 0.6
    // rounds to 1 and 2.4 to 2, so 10 - 1 - 2 = 7.
    const Case cases[] = {
        {"a hit equal to the hit points kills", false, 100.f, {100.f}, 0.f, 1},
        {"zero still takes one more hit, below zero takes none", false, 40.f, {40.f, 20.f, 20.f}, -20.f, 1},
        {"not enough", false, 100.f, {20.f, 20.f}, 60.f, 0},
        {"whole points: one of one kills", true, 1.f, {1.f}, 0.f, 1},
        {"whole points: fractions round to the nearest point", true, 10.f, {0.6f, 2.4f}, 7.f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarCheck::resetShared();
        player->EnemiesKilled = 0;
        // Two cars in the row leave one still to come after the kill.
        directorWith(row(2));
        levelStarts();
        world.frames(1);
        float hp = 0.f;
        engine::GameObject* enemy = nullptr;
        if (c.second) {
            // The director's single-car template builds the fractional variant, so the
            // whole-number car is spawned by hand beside it.
            auto& root = world.spawn("Wreck");
            buildEnemy(root, true, "Enemy2");
            world.frames(1);
            auto* dm = root.getComponent<EnemyamageManager2>();
            // Set after the frame above, so the case's value replaces whatever the car started
            // with.
            dm->HP = int(c.hp);
            for (float h : c.hits)
                root.sendMessage("ApplyDamageToEnemy", h);
            hp = float(dm->HP);
            enemy = &root;
        } else {
            auto* dm = EnemyDamageManager::Instance.get();
            ASSERT_NE(dm, nullptr);
            dm->HP = c.hp;
            for (float h : c.hits)
                dm->gameObject().sendMessage("ApplyDamageToEnemy", h);
            hp = dm->HP;
            enemy = &dm->gameObject();
            // The bar stops at zero while the points go on below it: at -20 the slider is expected
            // to read 0.
            EXPECT_FLOAT_EQ(
                enemy->transform().find("EnemyHealth")->gameObject().getComponent<engine::Slider>()->value(),
                std::max(hp, 0.f));
        }
        // The points were copied before this wait. The kill count and isDead are read after it,
        // once the delayed report has had time to arrive.
        world.advance(0.1);
        EXPECT_FLOAT_EQ(hp, c.hpAfter);
        EXPECT_EQ(player->EnemiesKilled, c.kills);
        EXPECT_EQ(enemy->getComponent<AiCarEngine>()->isDead, c.kills > 0);
        clearRun();
    }
}

TEST_F(DamageManagersTest, ASingleCarsKillReportFreesTheLineThenAsksForTheNextCarOnce) {
    directorWith(row(3));
    levelStarts();
    world.frames(1);
    auto* first = EnemyDamageManager::Instance.get();
    ASSERT_NE(first, nullptr);
    // The hit points are left at their starting value here, and one hit of 100 is enough to kill.
    first->ApplyDamageToEnemy(100.f);
    EXPECT_EQ(sent.size(), 1u); // the report waits for the crash
    world.advance(0.05);
    EXPECT_EQ(sent, (std::vector<std::string>{"Enemy", "Enemy"}));
    EXPECT_EQ(player->EnemiesKilled, 1);
    EXPECT_FALSE(first->Current_Enemy->activeSelf());
    EXPECT_TRUE(first->gameObject().activeSelf()); // the wreck stays until the level ends
    EXPECT_EQ(CarCheck::TempSimpleEnemycarNo, 3);
    EXPECT_FALSE(CarCheck::PreviousCar); // taken again by the car just sent
}

TEST_F(DamageManagersTest, APairAsksForTheNextEnemyOnlyAtItsSecondKillReport) {
    for (bool secondVariant : {false, true}) {
        SCOPED_TRACE(secondVariant ? "right car whole-number" : "both cars fractional");
        CarCheck::resetShared();
        sent.clear();
        player->EnemiesKilled = 0;
        // The fifth argument counts pairs of simple cars. Two pairs leave one to ask for when the
        // first is wrecked.
        directorWith(row(0, 0, 0, 0, 2), secondVariant);
        levelStarts();
        world.frames(1);
        auto* pair = world.find("Pair(Clone)");
        ASSERT_NE(pair, nullptr);
        auto& left = pair->transform().find("Left")->gameObject();
        auto& right = pair->transform().find("Right")->gameObject();

        // Sent as a message because the right car's component type changes between the passes,
        // while the message name is the same for both.
        left.sendMessage("ApplyDamageToEnemy", 100.f);
        world.advance(0.05);
        EXPECT_EQ(player->EnemiesKilled, 1);
        // The live count falls from 1 to 0 over the two reports, and the next pair is sent at the
        // second.
        EXPECT_EQ(gp->EnemyCarLive, 1);
        EXPECT_EQ(sent.size(), 1u);
        EXPECT_TRUE(Damage::destroyOne); // the "Enemy" car went first
        EXPECT_FALSE(glass->activeSelf());

        right.sendMessage("ApplyDamageToEnemy", 100.f);
        world.advance(0.05);
        EXPECT_EQ(player->EnemiesKilled, 2);
        EXPECT_EQ(gp->EnemyCarLive, 0);
        EXPECT_EQ(sent, (std::vector<std::string>{"Pair", "Pair"}));
        EXPECT_EQ(Damage::destroyOne, secondVariant); // only the fractional variant clears it
        // The shared death count splits in the same way: 0 after two fractional cars, 1 when the
        // whole-number car dies second.
        EXPECT_EQ(CarCheck::totalenemydied, secondVariant ? 1 : 0);
        clearRun();
    }
}

TEST_F(DamageManagersTest, AtTheLevelEndTheLastRegisteredEnemyIsRemoved) {
    directorWith(row(1));
    levelStarts();
    world.frames(1);
    auto* dm = EnemyDamageManager::Instance.get();
    ASSERT_NE(dm, nullptr);
    dm->ApplyDamageToEnemy(100.f);
    world.advance(0.05);
    // One car in the row means one kill wins the level, which is the state Respawn is tested in.
    ASSERT_TRUE(CarCheck::Wingame);
    // Respawn is called on `dm`, so it must still be the registered enemy for the two checks at
    // the end to mean anything.
    ASSERT_EQ(EnemyDamageManager::Instance.get(), dm);
    dm->Respawn(false);
    world.frames(1);
    EXPECT_FALSE(EnemyDamageManager::Instance);
    EXPECT_EQ(world.find("Enemy(Clone)"), nullptr);
}

TEST_F(DamageManagersTest, EnemiesHideWhileTheTwoEnemyLevelIsMarkedCompleted) {
    directorWith(row(0, 0, 0, 0, 1));
    levelStarts();
    world.frames(1);
    // Set once the pair is already on the road; the next frame is when the cars see it and hide.
    gp->TwoEnemyLevelCompleted = true;
    world.frames(1);
    for (auto* dm : managers<EnemyDamageManager>())
        EXPECT_FALSE(dm->gameObject().activeSelf());
}

} // namespace

namespace {

TEST_F(DamageManagersTest, InfinityAfterAPairKeepsSendingOneCarPerDeath) {
    // Stored before the director is made, so it is there from the director's first frame.
    engine::Prefs::setInt(SavedState::Infinite, 1);
    directorWith(row(0, 0, 0, 0, 1));
    director->GenerateEnemy(); // infinity starts without the helicopter line
    world.frames(1);
    // The row holds a single pair. Kill 1 sends nothing because the other half of the pair is
    // alive; kills 2, 3 and 4 send one car each, which makes four entries in `sent`.
    for (int kill = 0; kill < 4; ++kill) {
        EnemyDamageManager* dm = nullptr; // the first car still on the road
        // Wrecks can stay in the world after their death, so the search skips the ones already
        // marked dead.
        for (auto* m : managers<EnemyDamageManager>())
            if (!dm && !m->EnemyDead) dm = m;
        ASSERT_NE(dm, nullptr);
        dm->ApplyDamageToEnemy(1000.f);
        world.advance(0.05);
        world.frames(1);
    }
    // The pair, then a single car after the pair's second death and one after each single's.
    EXPECT_EQ(sent, (std::vector<std::string>{"Pair", "Enemy", "Enemy", "Enemy"}));
    EXPECT_EQ(player->EnemiesKilled, 4);
    EXPECT_FALSE(CarCheck::Wingame);
}

} // namespace
