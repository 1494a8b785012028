// What changes with infinity mode: the objects that show and hide with it, the run's cash and
// the end panel with its doubled reward.
#include "engine/prefs/Prefs.h"
#include "engine/services/Ads.h"
#include "engine/services/FakeAds.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/gameplay/InfinityDoubleReward.h"
#include "game/gameplay/InfinityModeObjects.h"
#include "game/gameplay/InfinityRunCash.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::Prefs;

class Infinity_ : public ::testing::Test {
protected:
    TestWorld world;
    Infinity_() { Prefs::openInMemory(); }
};

TEST_F(Infinity_, ModeObjectsFollowTheirKeysEveryFrameWithoutAReload) {
    auto& endPanel = world.spawn("InfinityEndPanel");
    auto& levelFail = world.spawn("LevelFailContent");
    auto& holder = world.spawn("Switches");
    // The switches sit on an object of their own, which stays active while their targets are
    // hidden, so they keep running and can show a target again.
    holder.add<ShowInInfinity>().target = &endPanel;
    holder.add<HideInInfinity>().target = &levelFail;
    auto& buttons = world.spawn("ModeButtons").add<Infinity>();

    world.frames(1);
    EXPECT_FALSE(endPanel.activeSelf());
    EXPECT_TRUE(levelFail.activeSelf());
    buttons.infinityMode();
    // The test writes the key itself beside the button call, so the switches are checked against a
    // known value.
    Prefs::setInt("Infinite", 1);
    world.frames(1);
    EXPECT_TRUE(endPanel.activeSelf());
    EXPECT_FALSE(levelFail.activeSelf());
    Prefs::setInt("Infinite", 0);
    buttons.UninfinityMode();
    world.frames(1);
    EXPECT_FALSE(endPanel.activeSelf());
    EXPECT_TRUE(levelFail.activeSelf()) << "back as soon as the mode changes";
    Prefs::setInt("Infinite", 2);
    world.frames(1);
    EXPECT_TRUE(levelFail.activeSelf()) << "only 1 is an infinity run";
}

TEST_F(Infinity_, CashLabelShowsTheCashEveryFrame) {
    auto& label = world.spawn("Cash").add<engine::Text>();
    // No text is assigned to the component: it has to find the one on its own object.
    label.gameObject().add<PlayModeCash>();
    Prefs::setInt("Currency", 43210);
    world.frames(1);
    EXPECT_EQ(label.text, "43,210");
}

// The end panel on fake ad networks. The panel's object is built inactive, so a test can set its
// keys and the disable flag first and then switch it on.
class EndPanel : public Infinity_ {
protected:
    // The fakes are shared with the ad service, and the fixture keeps its own pointers so that a
    // test can count the calls they recorded.
    std::shared_ptr<engine::FakeAdNetwork> net = std::make_shared<engine::FakeAdNetwork>();
    std::shared_ptr<engine::FakePartnerNetwork> partner = std::make_shared<engine::FakePartnerNetwork>();
    InfinityDoubleReward* panel = nullptr;
    EndPanel() {
        engine::Ads::use(net, partner);
        // The manager is static and may be left from another test; it is dropped so that a new one
        // starts on the fakes, and so that its absence can be checked.
        AdsManager::isInitialized = false;
        AdsManager::instance.reset();
        auto& go = world.spawn("InfinityDoubleReward");
        go.setActive(false);
        panel = &go.add<InfinityDoubleReward>();
        panel->single = &world.spawn("Single").add<engine::Text>();
        panel->Double = &world.spawn("Double").add<engine::Text>();
        panel->Button = &world.spawn("Button");
        auto& cash1 = world.spawn("Cash1");
        // Cash1 starts hidden and Cash2 shown, so a change to either can be seen.
        cash1.setActive(false);
        panel->Cash1 = &cash1;
        panel->Cash2 = &world.spawn("Cash2");
    }
    // The ad service is global, so the house ads are put back for whatever test runs next.
    ~EndPanel() override { engine::Ads::useHouseAds(); }
};

TEST_F(EndPanel, ShowsTheRunsCashSingleAndDoubleAndAsksForTheVideo) {
    Prefs::setInt("InfinityRupees", 1750);
    Prefs::setInt("Currentlevel", 5);
    // The run's cash is stored before this line, as the panel fills in its texts once it is
    // active: 1750 gives "1,750" and, doubled, "3,500".
    panel->gameObject().setActive(true);
    world.frames(1);
    EXPECT_EQ(InfinityDoubleReward::Instance.get(), panel);
    EXPECT_EQ(panel->single->text, "1,750");
    EXPECT_EQ(panel->Double->text, "3,500");
    panel->InfinityDoubleRewards();
    EXPECT_EQ(AdsManager::Instance().rewardType, RewardType::infinityCash);
    EXPECT_EQ(net->count("createRewarded"), 1) << "the first network is asked first on level 5";
}

TEST_F(EndPanel, DisabledButtonDoesNothingAndThePaidStateCreditsOnce) {
    Prefs::setInt("InfinityRupees", 400);
    Prefs::setInt("Currency", 1000);
    // With disable at 1 the panel counts as paid: a press is ignored, and the run's cash is
    // credited once the panel is on.
    panel->disable = 1;
    panel->gameObject().setActive(true);
    panel->InfinityDoubleRewards();
    // The pointer was emptied by the fixture, so finding it still empty shows that the press never
    // got as far as the ads manager.
    EXPECT_FALSE(AdsManager::instance) << "no video is asked for";
    // Thirty frames tell one payment from many: paid once gives 1000 + 400 = 1400, paid each frame
    // would give 13000.
    world.frames(30);
    EXPECT_TRUE(panel->Button->activeSelf());
    EXPECT_FALSE(panel->Cash1->activeSelf());
    EXPECT_TRUE(panel->Cash2->activeSelf());
    EXPECT_EQ(Prefs::getInt("Currency"), 1400) << "paid once, not once a frame";
}

// A run's controller with the run started, and the cash counter beside it.
class RunCash : public Infinity_ {
protected:
    VX_GamePlayHandler* gp = nullptr;
    RunCash() {
        gp = &world.spawn("VX_GamePlayHandler").add<VX_GamePlayHandler>();
        // The flag is set directly, which skips the count-in a real run goes through.
        gp->gameStarted = true;
    }
    // Adds a new counter on each call. Tests call it after writing the Infinite key, because the
    // counter's start depends on the mode.
    InfinityRunCash& counter() { return world.spawn("InfinityRunCash").add<InfinityRunCash>(); }
    // Raises the death event by hand with a new car, so no crash or damage is needed for the
    // counter to hear that the run is over.
    void die() {
        auto& car = world.spawn("Car1(Clone)").add<VX_PlayerHandler>();
        VX_PlayerHandler::OnPlayerDied.raise(car);
    }
};

TEST_F(RunCash, AnInfinityRunEarnsForEverySecondAliveAndBanksItOnceAtTheEnd) {
    Prefs::setInt("Infinite", 1);
    Prefs::setInt("InfinityRupees", 999); // left over from an earlier run
    Prefs::setInt("Currency", 100);
    auto& cash = counter();
    world.frames(1);
    // The 999 left over must be gone after one frame. Up to 1 is allowed, since that frame may
    // already have earned a little.
    EXPECT_LE(Prefs::getInt("InfinityRupees"), 1);
    world.advance(10.f);
    // The tolerance is one second's worth of cash, which covers the first frame and the rounding
    // to whole amounts.
    EXPECT_NEAR(Prefs::getInt("InfinityRupees"), 10 * cash.cashPerSecond, cash.cashPerSecond);
    die();
    // Read after the death, so the sum banked is compared with the final amount of the run and not
    // with an earlier one.
    const int earned = Prefs::getInt("InfinityRupees");
    EXPECT_EQ(Prefs::getInt("Currency"), 100 + earned);
    // Five more seconds and a second death must change neither key: earning stops and banking
    // happens only at the first death.
    world.advance(5.f);
    die();
    EXPECT_EQ(Prefs::getInt("InfinityRupees"), earned) << "nothing after the car is gone";
    EXPECT_EQ(Prefs::getInt("Currency"), 100 + earned);
}

TEST_F(RunCash, LevelRunsAndTheCountInEarnNothing) {
    Prefs::setInt("Infinite", 0);
    Prefs::setInt("InfinityRupees", 300);
    counter();
    world.advance(5.f);
    die();
    // A level run leaves the key as it found it, 300 included; only an infinity run starts by
    // clearing it.
    EXPECT_EQ(Prefs::getInt("InfinityRupees"), 300);
    EXPECT_EQ(Prefs::getInt("Currency"), 0);

    Prefs::setInt("Infinite", 1);
    gp->gameStarted = false;
    counter();
    world.advance(3.f);
    // The 300 is cleared although the run has not started, so the reset does not wait for
    // gameStarted, while the earning does.
    EXPECT_EQ(Prefs::getInt("InfinityRupees"), 0);
}

} // namespace
