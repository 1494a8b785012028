#pragma once
// The one owner of every ad in the game: loads both networks at start, shows and hides banners,
// interstitials and rewarded videos when the rest of the game asks, falls back from one network
// to the other when the preferred one has nothing ready, and pays a watched rewarded video through
// GiveRewards. Lives on its own persistent object "AdsManager".
#include "engine/core/Engine.h"
#include "engine/services/Ads.h"
#include "game/ads/BannerPos.h"
#include "game/ads/RewardType.h"

#include <memory>
#include <string>

class AdsManager : public engine::Behaviour {
public:
    HG_COMPONENT(AdsManager)
    static inline engine::Ref<AdsManager> instance;
    static inline bool isInitialized = false;

    HG_FIELD(BannerPos, BannerPosition, BannerPos::Bottom);
    HG_FIELD(std::string, BannerID);
    HG_FIELD(std::string, RectBannerID);
    HG_FIELD(std::string, IntersID);
    HG_FIELD(std::string, myRewardedID);
    HG_FIELD(std::string, PartnerGameId);
    HG_FIELD(std::string, PartnerInterstitialAdUnitId);
    HG_FIELD(std::string, PartnerRewardedAdUnitId);
    HG_FIELD(RewardType, rewardType, RewardType::DoubleCash);
    // The scene visit (its handle) the pending reward was asked for in: a video that ends after
    // the player has left it pays nothing, even back in a new visit of the same scene.
    HG_FIELD(int, rewardScene, -1);
    std::shared_ptr<engine::BannerView> bannerView1;
    std::shared_ptr<engine::BannerView> rectBannerView;
    std::shared_ptr<engine::InterstitialAd> interstitial;
    std::shared_ptr<engine::RewardedAd> rewardedAd;

    static void describe(engine::Operations<AdsManager>& ops);

    // The shared instance; the first use creates the "AdsManager" object.
    static AdsManager& Instance();

    void InitializeAds();
    void ShowBanner();
    void HideBanner();
    void ShowBannerRectangle();
    void HideBannerRectangle();
    void HideAllAds();
    void HideTwoAds();
    void ShowInterstitial();
    void ShowPartnerInterstitialAd();
    void ShowRewardBasedVideo(RewardType type);
    void ShowPartnerRewardedAd(RewardType type);
    bool RewardIsAvailable();
    bool IsPartnerAdAvailable();
    void DesAllAds();
    void DestroyBannerTop();
    void DestroyBannerRectangle();
    void DestroyInterstitial();
    void HideInterstitial();
    void GiveRewards();

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void LoadPartnerInterstitialAd();
    void LoadPartnerRewardedAd();

    // Reports of the first network's rewarded video.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();
    // Reports of the second network's shows.
    void OnPartnerAdsShowComplete(const std::string& adUnitId, engine::PartnerShowCompletion state);
    void OnPartnerAdsShowFailure(const std::string& adUnitId, engine::PartnerShowError error,
                                 const std::string& message);
    void OnPartnerAdsShowStart(const std::string& adUnitId);
    void OnPartnerAdsShowClick(const std::string& adUnitId);

private:
    void rememberReward(RewardType type);
    void showPartner(const std::string& unitId);
    std::shared_ptr<engine::PartnerShowListener> listener_;
};
