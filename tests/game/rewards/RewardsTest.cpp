// What each rewarded video pays, where, and the reward panels' own controls.
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Ads.h"
#include "engine/services/FakeAds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsManager.h"
#include "game/gameplay/InfinityDoubleReward.h"
#include "game/gameplay/LevelCompletePanel.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/menus/InformationPanel.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/rewards/DoubleRewardAnimation.h"
#include "game/rewards/RewardButtonScript.h"
#include "game/shell/GameManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::PartnerShowCompletion;
using engine::Prefs;

// Sets the active flag at creation, so each object starts in the state opposite to the one its
// reward should leave it in.
engine::GameObject& object(const char* name, bool active) {
    auto& go = engine::createObject(name);
    go.setActive(active);
    return go;
}

// The menu and the gameplay scene with every object a reward touches; the game manager and the
// message holder live through scene changes as in the game.
class Rewards : public ::testing::Test {
protected:
    TestWorld world;
    std::shared_ptr<engine::FakeAdNetwork> net = std::make_shared<engine::FakeAdNetwork>();
    // Kept here as well as handed to Ads, because the tests use it to report when a video has
    // ended.
    std::shared_ptr<engine::FakePartnerNetwork> partner = std::make_shared<engine::FakePartnerNetwork>();

    // The managers and their flags are static and outlive a test, so they are cleared before the
    // first scene is built. Otherwise the menu builder would find an earlier test's GameManager
    // and make none of its own.
    Rewards() {
        Prefs::openInMemory();
        engine::Ads::use(net, partner);
        AdsManager::isInitialized = false;
        AdsManager::instance.reset();
        GameManager::IsInitialized = false;
        GameManager::Instance.reset();
        InformationPanel::Instance.reset();
        LevelCompletePanel::Instance.reset();
        Prefs::setInt("PrivacyPolicy", 100);
        // The position in this table is the scene number used by enter and the test cases: 0 is
        // the menu and 1 is the gameplay scene.
        world.setBuildTable({
            {"MainMenu",
             [] {
                 // Tests come back to the menu, and the manager survives scene changes, so it is
                 // made on the first visit and not doubled on later ones.
                 if (!GameManager::Instance) {
                     auto& gm = engine::createObject("GameManager");
                     gm.add<InformationPanel>();
                     gm.add<GameManager>();
                 }
                 auto& m = engine::createObject("VX_MainMenuHandler").add<VX_MainMenuHandler>();
                 // The panel and the infinity button start hidden and the video button starts
                 // shown, so a reward that switches them leaves a visible difference.
                 m.DailyReward = &object("DailyReward", false);
                 m.infiniteBtn = &object("infiniteBtn", false);
                 m.WatchVideo = &object("WatchVideo", true);
             }},
            {"Gameplay",
             [] {
                 engine::createObject("VX_GamePlayHandler").add<VX_GamePlayHandler>();
                 auto& complete = engine::createObject("LevelCompletePanel").add<LevelCompletePanel>();
                 complete.totalcash = LevelCompletePanel::kLevelCash; // the level was won and paid
                 complete.BeforeReward = &object("BeforeReward", true);
                 complete.AfterReward = &object("AfterReward", false);
                 auto& p = engine::createObject("InfinityDoubleReward").add<InfinityDoubleReward>();
                 p.Button = &object("Button", true);
                 p.Cash1 = &object("Cash1", false);
                 p.Cash2 = &object("Cash2", true);
             }},
            {"Loading", [] {}},
            {"InformationPanel", [] {}},
            {"CutScene", [] {}},
        });
        enter(0);
        auto& ads = AdsManager::Instance();
        // Has to be the same id that watched() completes, or the report would be for a different
        // ad.
        ads.PartnerRewardedAdUnitId = "PV";
        partner->initialized = true;
    }
    // Swaps the fakes out again so that later tests in the same program do not run against them.
    ~Rewards() override { engine::Ads::useHouseAds(); }

    // The two frames after the load let the new scene's objects run before a test asks for a
    // reward or reads their state.
    void enter(int scene) {
        world.loadSceneNow(scene);
        world.frames(2);
    }
    // The search includes inactive objects, since many checks expect a hidden one. The name must
    // exist in the current scene, because the result is used without a null check. It reads the
    // object's own flag, not that of its parents.
    bool shown(const char* name) { return world.find(name, true)->activeSelf(); }
    // The video asked for now is watched to the end.
    void request(RewardType type) { AdsManager::Instance().ShowPartnerRewardedAd(type); }
    void watched() { partner->complete("PV", PartnerShowCompletion::Completed); }
    // No frame runs between the request and the report, so the video ends in the same scene visit
    // it was asked for in.
    void pay(RewardType type) {
        request(type);
        watched();
    }
};

// Pairs reward types with scenes and starts each from 1000. Free cash adds 2000 and the daily
// reward 3000 in the menu, while infinity cash adds the stored 250 in gameplay. In the wrong scene
// the currency stays at 1000.
TEST_F(Rewards, EachRewardPaysOnlyInItsOwnScene) {
    struct Case {
        RewardType type;
        int scene;
        int currencyAfter; // from 1000, with "InfinityRupees" 250
    };
    for (const auto& c : {Case{RewardType::FreeCash, 0, 3000}, Case{RewardType::FreeCash, 1, 1000},
                          Case{RewardType::DailyReward, 0, 4000}, Case{RewardType::DailyReward, 1, 1000},
                          Case{RewardType::infinityCash, 1, 1250}, Case{RewardType::infinityCash, 0, 1000},
                          Case{RewardType::DoubleCash, 0, 1000}, Case{RewardType::Infinite, 1, 1000},
                          Case{RewardType::Skip, 0, 1000}}) {
        // A fresh scene for every row, so panels switched by one reward do not carry over. Prefs
        // do outlast a scene change, which is why they are all set again below.
        enter(c.scene);
        Prefs::setInt("Currency", 1000);
        Prefs::setInt("InfinityRupees", 250);
        Prefs::setInt("Infinite", 0);
        // Below sixty, so a skip that wrongly paid in the menu would show up as level 9.
        Prefs::setInt("level", 8);
        pay(c.type);
        EXPECT_EQ(Prefs::getInt("Currency"), c.currencyAfter) << int(c.type) << " in " << c.scene;
        EXPECT_EQ(Prefs::getInt("Infinite"), c.type == RewardType::Infinite && c.scene == 0 ? 1 : 0);
        EXPECT_EQ(Prefs::getInt("level"), 8) << "a skip pays only in a run";
    }
}

// Cash near the 32-bit limit holds there instead of wrapping to a debt.
TEST_F(Rewards, CashNearTheLimitHoldsThere) {
    enter(0);
    // Free cash is 2000, so this start would pass the largest int by 1500 if the sum were not
    // held.
    Prefs::setInt("Currency", std::numeric_limits<int>::max() - 500);
    pay(RewardType::FreeCash);
    EXPECT_EQ(Prefs::getInt("Currency"), std::numeric_limits<int>::max());
}

TEST_F(Rewards, MenuRewardsOpenTheirPanelsAndTheInfinityButton) {
    pay(RewardType::DailyReward);
    EXPECT_TRUE(shown("DailyReward"));
    pay(RewardType::Infinite);
    EXPECT_EQ(Prefs::getInt("Infinite"), 1);
    EXPECT_TRUE(InformationPanel::Instance->SuccessS) << "the success message is on its way";
    EXPECT_TRUE(shown("infiniteBtn"));
    EXPECT_FALSE(shown("WatchVideo"));
}

// With 0 rupees the currency stays at 500, yet the reward must still clear InfinityDisable and
// switch the panel. The amount earned therefore must not decide whether the rest of the reward
// runs.
TEST_F(Rewards, InfinityCashSwitchesTheEndPanelEvenWithNothingEarned) {
    enter(1);
    Prefs::setInt("Currency", 500);
    Prefs::setInt("InfinityRupees", 0);
    Prefs::setInt("InfinityDisable", 1);
    pay(RewardType::infinityCash);
    EXPECT_EQ(Prefs::getInt("Currency"), 500);
    EXPECT_EQ(Prefs::getInt("InfinityDisable"), 0);
    // All three are the reverse of how the scene builder left them: Button and Cash2 were shown
    // and Cash1 was hidden.
    EXPECT_FALSE(shown("Button"));
    EXPECT_TRUE(shown("Cash1"));
    EXPECT_FALSE(shown("Cash2"));
}

TEST_F(Rewards, DoubleCashGoesToTheLevelCompletePanel) {
    enter(1);
    Prefs::setInt("Currency", 1000);
    pay(RewardType::DoubleCash);
    // The scene builder set totalcash to kLevelCash, so doubling adds that amount once to the 1000
    // already held.
    EXPECT_EQ(Prefs::getInt("Currency"), 1000 + LevelCompletePanel::kLevelCash)
        << "the level's cash once more";
    EXPECT_TRUE(shown("AfterReward"));
    EXPECT_FALSE(shown("BeforeReward"));
}

// The new level comes from the highest level, not the current one: with 8 and 5 both become 9, not
// 6. At 59 both reach 60, and 60 stays there. With 61 and 3 neither value changes, but the run
// still reloads.
TEST_F(Rewards, SkipRaisesTheHighestLevelBelowSixtyAndAlwaysReloadsTheRun) {
    struct Case {
        int level, current, levelAfter, currentAfter;
    };
    for (const auto& c : {Case{8, 5, 9, 9}, Case{59, 59, 60, 60}, Case{60, 60, 60, 60}, Case{0, 0, 1, 1},
                          Case{61, 3, 61, 3}}) {
        enter(1);
        Prefs::setInt("level", c.level);
        Prefs::setInt("Currentlevel", c.current);
        pay(RewardType::Skip);
        EXPECT_EQ(Prefs::getInt("level"), c.levelAfter) << c.level;
        EXPECT_EQ(Prefs::getInt("Currentlevel"), c.currentAfter) << c.level;
        // The reload is looked for a few frames after the reward, not straight after the report.
        world.frames(3);
        EXPECT_TRUE(GameManager::Instance->loading()) << "the run reloads";
        EXPECT_EQ(GameManager::Instance->sceneToLoadIndex, 1);
        // Lets the load finish before the next row enters the scene again. The limit of 600 frames
        // keeps a load that never ends from hanging the test.
        for (int i = 0; i < 60 * 10 && GameManager::Instance->loading(); ++i)
            world.frame();
    }
}

// A reward belongs to one visit of a scene, not to the scene's number. The second request is made
// in gameplay and reported in the menu, where free cash normally pays, and it still pays nothing.
TEST_F(Rewards, AVideoThatEndsAfterThePlayerLeftItsSceneIsDropped) {
    Prefs::setInt("Currency", 0);
    request(RewardType::FreeCash);
    enter(1);
    watched();
    EXPECT_EQ(Prefs::getInt("Currency"), 0);
    request(RewardType::FreeCash);
    enter(0); // back in the menu, but a new visit of it
    watched();
    EXPECT_EQ(Prefs::getInt("Currency"), 0);
    EXPECT_TRUE(engine::logging::contains("Reward dropped: the scene it was watched for has gone"));
    // A new request in the current visit pays in full, so a dropped reward does not block the ones
    // after it.
    pay(RewardType::FreeCash);
    EXPECT_EQ(Prefs::getInt("Currency"), 2000);
}

// The second request replaces the type that was waiting. The single report then pays 2000 for free
// cash, not 3000 for the daily reward, and the daily panel stays hidden.
TEST_F(Rewards, AReportThatNeverCameLeavesTheNextRequestToPayItsOwnType) {
    Prefs::setInt("Currency", 0);
    request(RewardType::DailyReward); // the player closed it early: no report
    request(RewardType::FreeCash);
    watched();
    EXPECT_EQ(Prefs::getInt("Currency"), 2000);
    EXPECT_FALSE(shown("DailyReward"));
}

TEST(RewardPanels, CollectPlaysItsSoundAndClosesThePanelAfterOnePointTwoSeconds) {
    TestWorld world;
    auto& panel = world.spawn("RewardPanel");
    auto& sound = world.spawn("CollectSound");
    auto& source = sound.add<engine::AudioSource>();
    // Starts switched off because the press plays the sound by enabling the source, which is what
    // the check after it looks for.
    source.setEnabled(false);
    auto& collect = world.spawn("Collect", {}, &panel.transform()).add<RewardButtonScript>();
    collect.RewardUi = &panel;
    collect.CollectButtonSound = &sound;
    collect.RewardButtonPress();
    EXPECT_TRUE(source.enabled());
    world.advance(1.1f);
    EXPECT_TRUE(panel.activeSelf());
    // Brings the total to 1.25 seconds, just past the 1.2 second delay, while the check at 1.1
    // falls just before it.
    world.advance(0.15f);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(source.enabled());
}

// The bar loses about a thousandth per frame, so 500 frames leave half. Disabling the canvas
// refills it within one frame. The final 1200 frames are about 200 more than it needs to empty,
// which shows that it neither goes below 0 nor starts again.
TEST(RewardPanels, CountdownBarDrainsByFramesWhileItsCanvasIsUpAndRefillsWhenItGoes) {
    TestWorld world;
    auto& canvas = world.spawn("Offer").add<engine::Canvas>();
    auto& bar = world.spawn("Bar", {}, &canvas.transform()).add<engine::Image>();
    auto& countdown = bar.gameObject().add<DoubleRewardAnimation>();
    countdown.ani = &bar;
    countdown.can = &canvas;
    world.frames(500);
    EXPECT_NEAR(bar.fillAmount(), 0.5f, 0.002f);
    canvas.setEnabled(false);
    world.frames(1);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.f);
    canvas.setEnabled(true);
    world.frames(1200);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.f) << "empty, and it stays empty";
}

} // namespace
