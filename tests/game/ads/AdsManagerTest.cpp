/*
 * Checks which ad network the manager turns to, what it requests and when a reward is paid. Both
 * networks are fakes that record every call as text, so a test sets what is ready, calls the
 * manager and compares the recorded lists, order included. Reports from a network are raised by
 * hand on the fakes, and payment is read back from the Currency preference. Records and log are
 * cleared just before the step under test, since starting up and showing ads leave entries of
 * their own.
 */
#include "AdsFixture.h"

#include "engine/core/Log.h"

#include <optional>

namespace {

using engine::PartnerShowCompletion;
using Calls = std::vector<std::string>;

TEST_F(AdsTest, InstanceCreatesOnePersistentObject) {
    auto& a = AdsManager::Instance();
    auto& b = AdsManager::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.gameObject().name(), "AdsManager");
    world.loadSceneNow(1); // a single load keeps it
    world.frames(1);
    // Looks at the stored handle and not at Instance(), which would create a new manager and hide
    // the loss of the old one.
    EXPECT_TRUE(AdsManager::instance.alive());
}

// One run of the settings component: the ids and banner position it is given, and the exact calls
// each network must then have received.
struct StartCase {
    bool testAds;
    BannerPos position;
    Calls first;
    const char* partnerInit;
};
// GoogleTest finds this overload through the namespace of StartCase, so it has to stay beside the
// type; without it a failure would print raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << (c.testAds ? "test ids" : "production ids"); }

class AdsStartUp : public AdsTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(AdsStartUp, SettingsComponentStartsBothNetworksAndHidesTheBanners) {
    const auto& c = GetParam();
    auto& settings = world.spawn("AdSettings").add<InitializeAdsManager>();
    // All settings are filled in before the first frame, because the component passes them on when
    // it starts during that frame.
    settings.TestAds = c.testAds;
    settings.myBannerPosition = c.position;
    settings.myBannerID1 = "prodB", settings.myBannerID2 = "prodR", settings.myIntersID = "prodI",
    settings.myRewardedID = "prodV";
    settings.testBannerID1 = "testB", settings.testBannerID2 = "testR", settings.testIntersID = "testI",
    settings.testRewardedID = "testV";
    settings.PartnerGameId = "G", settings.PartnerInterstitialAdUnitId = "PI",
    settings.PartnerRewardedAdUnitId = "PV";
    engine::logging::clear();
    world.frames(1);

    // Order matters in this list: each ad is created and then loaded, and the banners are hidden
    // last, so they stay off screen until asked for.
    EXPECT_EQ(net->calls, c.first);
    EXPECT_EQ(partner->calls, (Calls{c.partnerInit, "load PI", "load PV"}));
    EXPECT_TRUE(engine::logging::contains("Loading Ad: PI"));
    EXPECT_EQ(InitializeAdsManager::check, c.testAds);
    EXPECT_TRUE(AdsManager::isInitialized);

    // A second start creates and loads nothing.
    net->calls.clear();
    // Both records are emptied so that any call made by the second InitializeAds would stand out.
    partner->calls.clear();
    AdsManager::Instance().InitializeAds();
    EXPECT_TRUE(net->calls.empty());
    EXPECT_TRUE(partner->calls.empty());
}

// BannerPos::Top becomes TopRight for the small banner and Bottom stays Bottom, while the
// rectangle goes to TopLeft in both cases. The final function names the runs, where GoogleTest
// accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Settings, AdsStartUp,
    ::testing::Values(
        StartCase{true,
                  BannerPos::Top,
                  {"initialize", "createBanner testB Banner TopRight", "banner.load testB",
                   "createBanner testR MediumRectangle TopLeft", "banner.load testR",
                   "createInterstitial testI", "interstitial.load testI", "createRewarded testV",
                   "rewarded.load testV", "banner.hide testR", "banner.hide testB"},
                  "initialize G test"},
        StartCase{false,
                  BannerPos::Bottom,
                  {"initialize", "createBanner prodB Banner Bottom", "banner.load prodB",
                   "createBanner prodR MediumRectangle TopLeft", "banner.load prodR",
                   "createInterstitial prodI", "interstitial.load prodI", "createRewarded prodV",
                   "rewarded.load prodV", "banner.hide prodR", "banner.hide prodB"},
                  "initialize G live"}),
    [](const auto& info) { return std::string(info.param.testAds ? "TestIds" : "ProductionIds"); });

// Which network gets the show, for every combination of what is ready.
struct FallbackCase {
    // The name of the manager method to call, matched by text in the test body; a name without a
    // branch there would call nothing.
    const char* op;
    bool firstLoaded;
    bool partnerReady;
    Calls first;
    Calls second;
};
void PrintTo(const FallbackCase& c, std::ostream* os) {
    *os << c.op << (c.firstLoaded ? " first ready" : " first empty")
        << (c.partnerReady ? " partner ready" : " partner not ready");
}

class AdsFallback : public AdsTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(AdsFallback, PicksTheNetworkThatHasAnAdReady) {
    const auto& c = GetParam();
    auto& ads = started();
    // One flag drives both ad kinds of the first network, and each operation looks only at its own
    // kind.
    net->lastInterstitial()->loaded = c.firstLoaded;
    net->lastRewarded()->loaded = c.firstLoaded;
    partner->initialized = c.partnerReady;
    // Copied into a std::string so that == compares the text; on two const char pointers it would
    // compare addresses.
    const std::string op = c.op;
    if (op == "ShowInterstitial") ads.ShowInterstitial();
    if (op == "ShowPartnerInterstitialAd") ads.ShowPartnerInterstitialAd();
    if (op == "ShowRewardBasedVideo") ads.ShowRewardBasedVideo(RewardType::FreeCash);
    if (op == "ShowPartnerRewardedAd") ads.ShowPartnerRewardedAd(RewardType::FreeCash);
    EXPECT_EQ(net->calls, c.first);
    EXPECT_EQ(partner->calls, c.second);
    // A rewarded operation stores the requested reward even when neither network has a video.
    // Interstitials must leave the value at DoubleCash.
    EXPECT_EQ(ads.rewardType,
              op.find("Reward") != std::string::npos ? RewardType::FreeCash : RewardType::DoubleCash);
}

// What the first network records when it is asked for a new ad, with the ids that started() sets.
const Calls newInterstitial{"createInterstitial I", "interstitial.load I"};
const Calls newRewarded{"createRewarded V", "rewarded.load V"};

INSTANTIATE_TEST_SUITE_P(
    Rules, AdsFallback,
    ::testing::Values(
        // The first network first; a fresh interstitial is always requested afterwards.
        FallbackCase{"ShowInterstitial",
                     true,
                     true,
                     {"interstitial.show I", "createInterstitial I", "interstitial.load I"},
                     {}},
        FallbackCase{"ShowInterstitial", false, true, newInterstitial, {"show PI", "load PI"}},
        FallbackCase{"ShowInterstitial", false, false, newInterstitial, {}},
        // The second network first.
        FallbackCase{"ShowPartnerInterstitialAd", true, true, {}, {"show PI", "load PI"}},
        FallbackCase{"ShowPartnerInterstitialAd", true, false, {"interstitial.show I"}, {}},
        FallbackCase{"ShowPartnerInterstitialAd", false, false, newInterstitial, {"load PI"}},
        FallbackCase{"ShowRewardBasedVideo", true, true, {"rewarded.show V"}, {}},
        FallbackCase{"ShowRewardBasedVideo", false, true, {}, {"show PV", "load PV"}},
        FallbackCase{"ShowRewardBasedVideo", false, false, newRewarded, {"load PV"}},
        FallbackCase{"ShowPartnerRewardedAd", true, true, {}, {"show PV", "load PV"}},
        FallbackCase{"ShowPartnerRewardedAd", true, false, {"rewarded.show V"}, {}},
        FallbackCase{"ShowPartnerRewardedAd", false, false, newRewarded, {"load PV"}}),
    [](const auto& info) {
        // Each method appears in several rows, so both readiness flags go into the name to keep it
        // unique, as in ShowInterstitial_FirstEmpty_PartnerReady.
        return std::string(info.param.op) + (info.param.firstLoaded ? "_FirstReady" : "_FirstEmpty") +
               (info.param.partnerReady ? "_PartnerReady" : "_PartnerNotReady");
    });

TEST_F(AdsTest, InterstitialWithNoObjectStillRequestsOne) {
    auto& ads = started();
    // Having no interstitial object differs from having one that is not loaded: the partner is
    // ready here, yet it is not asked, and the manager only requests a new ad.
    ads.DestroyInterstitial();
    net->calls.clear();
    partner->initialized = true;
    ads.ShowInterstitial();
    EXPECT_EQ(net->calls, newInterstitial);
    EXPECT_TRUE(partner->calls.empty());
}

TEST_F(AdsTest, BannersShowHideAndRequestWhenMissing) {
    auto& ads = started();
    ads.ShowBanner();
    ads.HideAllAds();
    // HideAllAds hides both banners, including the rectangle that was never shown.
    EXPECT_EQ(net->calls, (Calls{"banner.show B", "banner.hide B", "banner.hide R"}));
    net->calls.clear();

    ads.DesAllAds();
    // The rewarded video is left out of DesAllAds; only the two banners and the interstitial are
    // destroyed.
    EXPECT_EQ(net->calls, (Calls{"banner.destroy B", "banner.destroy R", "interstitial.destroy I"}));
    net->calls.clear();
    ads.HideAllAds(); // nothing to hide
    ads.DestroyBannerTop();
    // With the banners gone, hiding and destroying must do nothing, not even reach the network.
    EXPECT_TRUE(net->calls.empty());

    ads.ShowBannerRectangle(); // none exists: both are requested
    EXPECT_EQ(net->count("createBanner"), 2);
    EXPECT_NE(ads.rectBannerView, nullptr);
}

TEST_F(AdsTest, RequestingBannersAgainTakesTheOldOnesDown) {
    auto& ads = started();
    // Holding on to the fake keeps it readable after the manager has let go of it. It is the small
    // banner, the first one created at start.
    auto oldBanner = net->banners[0];
    ads.DestroyBannerRectangle();
    // Asking for the absent rectangle requests both banners again. The small one still exists at
    // that point, and unless it is destroyed first it would remain on screen next to its
    // replacement.
    ads.ShowBannerRectangle();
    EXPECT_TRUE(oldBanner->destroyed);
    EXPECT_FALSE(oldBanner->isVisible());
}

TEST_F(AdsTest, RewardIsAvailableRequestsWhenThereIsNoVideo) {
    auto& ads = AdsManager::Instance();
    ads.myRewardedID = "V";
    EXPECT_FALSE(ads.RewardIsAvailable());
    EXPECT_EQ(net->calls, newRewarded);
    net->lastRewarded()->loaded = true;
    EXPECT_TRUE(ads.RewardIsAvailable());
    // Still one: the second query found the loaded video and requested nothing more.
    EXPECT_EQ(net->count("createRewarded"), 1);
}

TEST_F(AdsTest, ReportsOfTheFirstNetworkAreLoggedAndTheRewardPaysOnce) {
    auto& ads = started();
    engine::Prefs::setInt("Currency", 100);
    ads.rewardType = RewardType::FreeCash;
    auto video = net->lastRewarded();
    engine::logging::clear();
    video->onAdLoaded.raise();
    video->onAdOpening.raise();
    video->onAdFailedToShow.raise("no fill");
    video->onUserEarnedReward.raise();
    video->onAdClosed.raise();
    // Five reports give four lines, as the earned reward logs nothing of its own. It shows in the
    // currency instead: 100 + 2000 = 2100.
    EXPECT_EQ(engine::logging::take(),
              (Calls{"HandleRewardedAdLoaded event received", "HandleRewardedAdOpening event received",
                     "HandleRewardedAdFailedToShow event received with message: no fill",
                     "HandleRewardedAdClosed event received"}));
    EXPECT_EQ(engine::Prefs::getInt("Currency"), 2100);
}

TEST_F(AdsTest, LaterRequestDecidesThePendingReward) {
    auto& ads = started();
    partner->initialized = true;
    engine::Prefs::setInt("Currency", 0);
    ads.ShowPartnerRewardedAd(RewardType::Skip);
    // The first network's video is not loaded, so this request goes to the partner as well. Both
    // share one pending reward, and the single completion pays the latest: FreeCash, 2000.
    ads.ShowRewardBasedVideo(RewardType::FreeCash);
    partner->complete("PV", PartnerShowCompletion::Completed);
    // FreeCash pays in the main menu; Skip would have paid nothing here.
    EXPECT_EQ(engine::Prefs::getInt("Currency"), 2000);
    EXPECT_EQ(ads.rewardType, RewardType::FreeCash);
}

// A partner report and whether it should pay; both the ad unit and the completion state decide.
struct PartnerReport {
    const char* unit;
    PartnerShowCompletion state;
    bool pays;
};
void PrintTo(const PartnerReport& c, std::ostream* os) {
    *os << c.unit << " " << engine::partnerShowCompletionName(c.state);
}

class AdsPartnerReports : public AdsTest, public ::testing::WithParamInterface<PartnerReport> {};

TEST_P(AdsPartnerReports, OnlyACompletedRewardedVideoPaysAndReloads) {
    const auto& c = GetParam();
    auto& ads = started();
    partner->initialized = true;
    engine::Prefs::setInt("Currency", 0);
    ads.ShowPartnerRewardedAd(RewardType::FreeCash);
    // Showing has already recorded a load of PV. Clearing it means that a load seen below can only
    // come from the completion report.
    partner->calls.clear();
    engine::logging::clear();
    partner->complete(c.unit, c.state);
    EXPECT_EQ(engine::Prefs::getInt("Currency"), c.pays ? 2000 : 0);
    EXPECT_EQ(partner->calls, c.pays ? Calls{"load PV"} : Calls{});
    EXPECT_EQ(engine::logging::contains("Double"), c.pays);
}

// The last row completes the interstitial unit while a reward is pending, so finishing an ad is
// not enough unless it is the rewarded one.
INSTANTIATE_TEST_SUITE_P(Reports, AdsPartnerReports,
                         ::testing::Values(PartnerReport{"PV", PartnerShowCompletion::Completed, true},
                                           PartnerReport{"PV", PartnerShowCompletion::Skipped, false},
                                           PartnerReport{"PV", PartnerShowCompletion::Unknown, false},
                                           PartnerReport{"PI", PartnerShowCompletion::Completed, false}),
                         [](const auto& info) {
                             return std::string(info.param.unit) + "_" +
                                    engine::partnerShowCompletionName(info.param.state);
                         });

TEST_F(AdsTest, PartnerShowFailureIsLoggedWithTheErrorName) {
    auto& ads = started();
    // With the partner ready the interstitial goes to it, so the failure reported below belongs to
    // a show that was really asked for.
    partner->initialized = true;
    ads.ShowPartnerInterstitialAd();
    engine::logging::clear();
    partner->fail("PI", engine::PartnerShowError::NotReady, "not loaded");
    EXPECT_TRUE(engine::logging::contains("Error showing Ad Unit PI: NOT_READY - not loaded"));
}

TEST_F(AdsTest, ReportsAfterTheManagerIsGoneAreDropped) {
    auto& ads = started();
    // Taken before the manager is destroyed, so the test can still raise a late report on the same
    // video afterwards.
    auto video = net->lastRewarded();
    partner->initialized = true;
    ads.ShowPartnerRewardedAd(RewardType::FreeCash);
    engine::Prefs::setInt("Currency", 0);
    engine::destroy(ads.gameObject());
    world.frames(1);
    video->onUserEarnedReward.raise();
    partner->complete("PV", PartnerShowCompletion::Completed);
    // A FreeCash reward was pending in the main menu, where a live manager would have paid 2000.
    // Zero therefore shows that the late reports of both networks were dropped.
    EXPECT_EQ(engine::Prefs::getInt("Currency"), 0);
}

TEST_F(AdsTest, SettingsRewardedButtonAsksOnlyTheFirstNetworkWhenReady) {
    auto& settings = world.spawn("AdSettings").add<InitializeAdsManager>();
    world.frames(1);
    auto& ads = AdsManager::Instance();
    // Skip differs from the DoubleCash that a successful show sets, so the checks can tell an
    // untouched reward from a changed one.
    ads.rewardType = RewardType::Skip;
    net->calls.clear();
    partner->calls.clear();
    // The partner is ready on purpose: the manager's own ShowRewardBasedVideo would fall back to
    // it, but the button on the settings component must not.
    partner->initialized = true;
    settings.ShowRewardBasedVideo(); // not loaded: nothing at all
    EXPECT_TRUE(net->calls.empty());
    EXPECT_TRUE(partner->calls.empty());
    EXPECT_EQ(ads.rewardType, RewardType::Skip);
    net->lastRewarded()->loaded = true;
    settings.ShowRewardBasedVideo();
    EXPECT_EQ(net->count("rewarded.show"), 1);
    EXPECT_EQ(ads.rewardType, RewardType::DoubleCash);
}

} // namespace
