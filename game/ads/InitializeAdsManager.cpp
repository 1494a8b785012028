/*
 * Hands the scene's ad settings to the shared AdsManager and then relays named show and hide
 * operations to it. start() fills in the ids before it initializes the manager, and the relays
 * keep no state of their own. The rewarded video is the one relay that checks a condition first.
 */
#include "game/ads/InitializeAdsManager.h"

#include "game/ads/AdsManager.h"
#include "game/common/SharedStatics.h"

void InitializeAdsManager::describe(engine::Operations<InitializeAdsManager>& ops) {
    using I = InitializeAdsManager;
    ops.computed("check", [](const I&) { return I::check; });
    ops.operation("ShowBanner", &I::ShowBanner)
        .operation("ShowBannerRectangle", &I::ShowBannerRectangle)
        .operation("HideBanner", &I::HideBanner)
        .operation("HideBannerRectangle", &I::HideBannerRectangle)
        .operation("ShowInters", &I::ShowInters)
        .operation("HideAllAds", &I::HideAllAds)
        .operation("ShowRewardBasedVideo", &I::ShowRewardBasedVideo);
}

void InitializeAdsManager::start() {
    auto& ads = AdsManager::Instance();
    ads.BannerPosition = myBannerPosition;
    // TestAds switches all four ids together: when it is true, BannerID becomes testBannerID1 and
    // myBannerID1 goes unused. The Partner ids below have no test variant and are copied as they
    // stand.
    ads.BannerID = TestAds ? testBannerID1 : myBannerID1;
    ads.RectBannerID = TestAds ? testBannerID2 : myBannerID2;
    ads.IntersID = TestAds ? testIntersID : myIntersID;
    ads.myRewardedID = TestAds ? testRewardedID : myRewardedID;
    ads.PartnerGameId = PartnerGameId;
    ads.PartnerInterstitialAdUnitId = PartnerInterstitialAdUnitId;
    ads.PartnerRewardedAdUnitId = PartnerRewardedAdUnitId;
    // check is static, so the component that started last decides it for all of them.
    check = TestAds;
    ads.InitializeAds();
    // Hiding comes after InitializeAds(), so both banners wait for an explicit show call.
    ads.HideBannerRectangle();
    ads.HideBanner();
}

void InitializeAdsManager::ShowBanner() { AdsManager::Instance().ShowBanner(); }
void InitializeAdsManager::ShowBannerRectangle() { AdsManager::Instance().ShowBannerRectangle(); }
void InitializeAdsManager::HideBanner() { AdsManager::Instance().HideBanner(); }
void InitializeAdsManager::HideBannerRectangle() { AdsManager::Instance().HideBannerRectangle(); }
void InitializeAdsManager::ShowInters() { AdsManager::Instance().ShowInterstitial(); }
void InitializeAdsManager::HideAllAds() { AdsManager::Instance().HideAllAds(); }
void InitializeAdsManager::ShowRewardBasedVideo() {
    auto& ads = AdsManager::Instance();
    // Does nothing when no video is available, and the caller gets no signal of that.
    if (ads.RewardIsAvailable()) ads.ShowRewardBasedVideo(RewardType::DoubleCash);
}

namespace {
// Back to their start-of-program values, for tests only.
const game::SharedStatics kInitializeAdsManagerStatics{[] { InitializeAdsManager::check = false; }};
} // namespace
