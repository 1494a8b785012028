/*
 * Drives the house ads on a simulated clock and checks when loads finish, which ad holds the
 * screen and which reports arrive. A test installs a fresh set with useHouseAds, creates ads
 * through the network or partner interface, then advances time to either side of a configured
 * delay. Both interfaces share one full-screen slot, which the tests close or skip as a player
 * would. Rewarded callbacks come on later frames, so a frame runs before a new report is expected.
 */
#include "engine/services/Ads.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::AdPosition;
using engine::AdRequest;
using engine::AdSize;
using engine::HouseAds;
using engine::HouseAdSettings;
using engine::PartnerShowCompletion;
using engine::PartnerShowError;

// Keeps the delays short and different from each other, so a test can step just past one without
// reaching the next. Loads, for example, are checked 0.9 and 1.1 seconds after they start, around
// the 1.0 second delay.
HouseAdSettings quick() {
    HouseAdSettings s;
    s.initSeconds = 0.5;
    s.loadSeconds = 1.0;
    s.interstitialCloseDelay = 2.0;
    s.rewardedSeconds = 6.0;
    s.rewardedSkipDelay = 3.0;
    return s;
}

// Turns each partner callback into one string, so a single comparison checks kind, unit and
// result. The free-text failure message is dropped; only the error name counts.
struct Listener : engine::PartnerShowListener {
    std::vector<std::string> reports;
    void onShowFailure(const std::string& u, PartnerShowError e, const std::string&) override {
        reports.push_back("failure " + u + " " + engine::partnerShowErrorName(e));
    }
    void onShowStart(const std::string& u) override { reports.push_back("start " + u); }
    void onShowClick(const std::string& u) override { reports.push_back("click " + u); }
    void onShowComplete(const std::string& u, PartnerShowCompletion c) override {
        reports.push_back(std::string("complete ") + u + " " + engine::partnerShowCompletionName(c));
    }
};

struct RewardedReports {
    std::vector<std::string> seen;
    // The handlers capture this, so the object must not move and must outlive any ad that can
    // still report. One shared vector keeps the order across different events.
    void attach(engine::RewardedAd& r) {
        r.onAdLoaded.subscribe([this] { seen.push_back("loaded"); });
        r.onAdOpening.subscribe([this] { seen.push_back("opening"); });
        r.onAdFailedToShow.subscribe([this](const std::string& m) { seen.push_back("failedToShow " + m); });
        r.onUserEarnedReward.subscribe([this] { seen.push_back("earned"); });
        r.onAdClosed.subscribe([this] { seen.push_back("closed"); });
    }
};

TEST(HouseAds, LoadsFinishAfterTheDelayAndFollowTheFillRate) {
    TestWorld world;
    auto& ads = engine::Ads::useHouseAds(quick());
    auto banner = engine::Ads::network().createBanner("B", AdSize::Banner, AdPosition::Bottom);
    auto inter = engine::Ads::network().createInterstitial("I");
    banner->load(AdRequest{});
    inter->load(AdRequest{});
    world.advance(0.9);
    EXPECT_FALSE(banner->isLoaded());
    EXPECT_FALSE(inter->isLoaded());
    world.advance(0.2);
    EXPECT_TRUE(banner->isLoaded());
    EXPECT_TRUE(inter->isLoaded());
    // The banner appears once it has loaded, without a show call, and hide takes it off again.
    ASSERT_EQ(ads.visibleBanners().size(), 1u);
    banner->hide();
    EXPECT_TRUE(ads.visibleBanners().empty());

    // This changes the running house ads, so the next load gets no ad. Waiting twice the load
    // delay shows that the load came back empty rather than late.
    ads.settings().fillRate = 0.f;
    auto empty = engine::Ads::network().createInterstitial("I2");
    empty->load(AdRequest{});
    world.advance(2.0);
    EXPECT_FALSE(empty->isLoaded());
}

TEST(HouseAds, InterstitialClosesOnlyAfterItsWait) {
    TestWorld world;
    auto& ads = engine::Ads::useHouseAds(quick());
    auto inter = engine::Ads::network().createInterstitial("I");
    inter->show(); // not loaded: nothing
    EXPECT_EQ(ads.fullScreen(), HouseAds::FullScreen::None);
    inter->load(AdRequest{});
    world.advance(1.1);
    inter->show();
    EXPECT_EQ(ads.fullScreen(), HouseAds::FullScreen::Interstitial);
    EXPECT_FALSE(inter->isLoaded()); // one load, one show
    // Refused because no time has passed since the show; 2.1 seconds later the 2.0 second close
    // delay is over.
    EXPECT_FALSE(ads.close());
    world.advance(2.1);
    EXPECT_TRUE(ads.close());
    EXPECT_EQ(ads.fullScreen(), HouseAds::FullScreen::None);
}

TEST(HouseAds, RewardedVideoReportsInOrderOnLaterFramesAndPaysOnlyWhenWatched) {
    TestWorld world;
    auto& ads = engine::Ads::useHouseAds(quick());
    // Declared outside the block because the video keeps calling these handlers after its handle
    // is gone.
    RewardedReports r;
    {
        auto video = engine::Ads::network().createRewarded("R");
        r.attach(*video);
        video->show();
        EXPECT_TRUE(r.seen.empty()); // never inside the caller's call
        world.frames(1);
        ASSERT_EQ(r.seen, (std::vector<std::string>{"failedToShow Ad is not ready"}));
        video->load(AdRequest{});
        world.advance(1.1);
        video->show();
        // The caller drops its handle; the video on screen still reports.
    }
    world.frames(1);
    EXPECT_EQ(r.seen.back(), "opening");
    EXPECT_FALSE(ads.canSkip());
    // Just after opening, the video can be neither skipped nor closed. At 6.1 seconds the 6.0
    // second video has run out: the reward is reported while the ad is still up, and closing it is
    // a separate step.
    EXPECT_FALSE(ads.close());
    world.advance(6.1);
    world.frames(1);
    EXPECT_EQ(r.seen.back(), "earned");
    EXPECT_TRUE(ads.close());
    world.frames(1);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"failedToShow Ad is not ready", "loaded", "opening", "earned",
                                                "closed"}));
}

TEST(HouseAds, SkippedRewardedVideoClosesWithoutReward) {
    TestWorld world;
    auto& ads = engine::Ads::useHouseAds(quick());
    RewardedReports r;
    auto video = engine::Ads::network().createRewarded("R");
    r.attach(*video);
    video->load(AdRequest{});
    world.advance(1.1);
    video->show();
    world.advance(1.0);
    // One second in is before the 3.0 second skip delay. At 3.5 seconds skipping is allowed, with
    // about 2.5 of the 6 seconds left, so no reward is due.
    EXPECT_FALSE(ads.skip());
    world.advance(2.5);
    EXPECT_GT(ads.secondsLeft(), 0.0);
    EXPECT_TRUE(ads.skip());
    world.frames(2);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST(HouseAds, PartnerNetworkReportsToTheListenerOfEachShow) {
    TestWorld world;
    auto& ads = engine::Ads::useHouseAds(quick());
    auto& partner = engine::Ads::partner();
    auto listener = std::make_shared<Listener>();

    partner.show("Rewarded_Android", listener);
    world.frames(1);
    EXPECT_EQ(listener->reports.back(), "failure Rewarded_Android NOT_INITIALIZED");

    partner.initialize("1234", true);
    EXPECT_FALSE(partner.isInitialized());
    world.advance(0.6);
    EXPECT_TRUE(partner.isInitialized());
    partner.show("Rewarded_Android", listener);
    world.frames(1);
    EXPECT_EQ(listener->reports.back(), "failure Rewarded_Android NOT_READY");

    partner.load("Rewarded_Android");
    partner.load("Interstitial_Android");
    world.advance(1.1);
    partner.show("Rewarded_Android", listener);
    world.frames(1);
    EXPECT_EQ(ads.fullScreen(), HouseAds::FullScreen::PartnerRewarded);
    // This refusal must not use up the interstitial's load, because the same unit is shown further
    // down without being loaded again.
    partner.show("Interstitial_Android", listener);
    world.frames(1);
    EXPECT_EQ(listener->reports.back(), "failure Interstitial_Android ALREADY_SHOWING");
    world.advance(3.1);
    ASSERT_TRUE(ads.skip());
    world.frames(1);
    EXPECT_EQ(listener->reports.back(), "complete Rewarded_Android SKIPPED");

    partner.show("Interstitial_Android", listener);
    world.frames(1);
    EXPECT_EQ(ads.fullScreen(), HouseAds::FullScreen::PartnerInterstitial);
    world.advance(2.1);
    ASSERT_TRUE(ads.close());
    world.frames(1);
    EXPECT_EQ(listener->reports.back(), "complete Interstitial_Android COMPLETED");
}

TEST(HouseAds, AutoCloseFinishesUnattendedAds) {
    TestWorld world;
    auto s = quick();
    // Longer than the 6.0 second video, so the reward is earned before the ad closes itself at 8.
    // The 8.2 seconds below pass both points without a close or skip.
    s.autoCloseSeconds = 8.0;
    auto& ads = engine::Ads::useHouseAds(s);
    RewardedReports r;
    auto video = engine::Ads::network().createRewarded("R");
    r.attach(*video);
    video->load(AdRequest{});
    world.advance(1.1);
    video->show();
    world.advance(8.2);
    EXPECT_EQ(ads.fullScreen(), HouseAds::FullScreen::None);
    world.frames(1);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"loaded", "opening", "earned", "closed"}));
}

TEST(HouseAds, ForcedFailuresLeaveNothingOnScreen) {
    TestWorld world;
    auto s = quick();
    s.failShows = true;
    auto& ads = engine::Ads::useHouseAds(s);
    auto inter = engine::Ads::network().createInterstitial("I");
    inter->load(AdRequest{});
    world.advance(1.1);
    inter->show();
    EXPECT_EQ(ads.fullScreen(), HouseAds::FullScreen::None);

    ads.settings().failShows = false;
    ads.settings().failLoads = true;
    auto other = engine::Ads::network().createInterstitial("I2");
    other->load(AdRequest{});
    world.advance(1.1);
    EXPECT_FALSE(other->isLoaded());
}

} // namespace

namespace {

TEST(HouseAds, AdObjectsOutlivingTheirNetworkDoNothing) {
    TestWorld world;
    engine::Ads::useHouseAds(quick());
    auto banner = engine::Ads::network().createBanner("B", AdSize::Banner, AdPosition::Bottom);
    auto video = engine::Ads::network().createRewarded("R");
    // Banner and video still belong to the replaced set. Their calls must not load through the new
    // one either, and 2.0 seconds would be enough for a normal load to finish.
    engine::Ads::useHouseAds(quick()); // the old house ads are gone
    banner->load(AdRequest{});
    video->load(AdRequest{});
    video->show();
    world.advance(2.0);
    EXPECT_FALSE(banner->isLoaded());
    EXPECT_FALSE(video->isLoaded());
}

} // namespace
