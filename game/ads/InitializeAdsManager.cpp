#include "game/ads/InitializeAdsManager.h"

#include "game/ads/AdsManager.h"

void InitializeAdsManager::describe(engine::Operations<InitializeAdsManager>& ops) {
    using I = InitializeAdsManager;
    ops.computed("check", [](const I&) { return I::check; })
        .field("myBannerPosition", &I::myBannerPosition)
        .field("myBannerID1", &I::myBannerID1)
        .field("myBannerID2", &I::myBannerID2)
        .field("myIntersID", &I::myIntersID)
        .field("myRewardedID", &I::myRewardedID)
        .field("testBannerID1", &I::testBannerID1)
        .field("testBannerID2", &I::testBannerID2)
        .field("testIntersID", &I::testIntersID)
        .field("testRewardedID", &I::testRewardedID)
        .field("PartnerGameId", &I::PartnerGameId)
        .field("PartnerInterstitialAdUnitId", &I::PartnerInterstitialAdUnitId)
        .field("PartnerRewardedAdUnitId", &I::PartnerRewardedAdUnitId)
        .field("TestAds", &I::TestAds);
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
    ads.BannerID = TestAds ? testBannerID1 : myBannerID1;
    ads.RectBannerID = TestAds ? testBannerID2 : myBannerID2;
    ads.IntersID = TestAds ? testIntersID : myIntersID;
    ads.myRewardedID = TestAds ? testRewardedID : myRewardedID;
    ads.PartnerGameId = PartnerGameId;
    ads.PartnerInterstitialAdUnitId = PartnerInterstitialAdUnitId;
    ads.PartnerRewardedAdUnitId = PartnerRewardedAdUnitId;
    check = TestAds;
    ads.InitializeAds();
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
    if (ads.RewardIsAvailable()) ads.ShowRewardBasedVideo(RewardType::DoubleCash);
}
