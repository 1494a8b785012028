#pragma once
// The ad settings of the first scene: unit ids of both networks, test or production, and the
// banner position. When it first runs it starts the ad manager with them.
#include "engine/core/Engine.h"
#include "game/ads/BannerPos.h"

#include <string>

class InitializeAdsManager : public engine::Behaviour {
public:
    static inline bool check = false; // test mode of the second network

    BannerPos myBannerPosition = BannerPos::Bottom;
    std::string myBannerID1, myBannerID2, myIntersID, myRewardedID;
    std::string testBannerID1, testBannerID2, testIntersID, testRewardedID;
    std::string PartnerGameId, PartnerInterstitialAdUnitId, PartnerRewardedAdUnitId;
    bool TestAds = true;

    static void describe(engine::Operations<InitializeAdsManager>& ops);

    void start() override;

    void ShowBanner();
    void ShowBannerRectangle();
    void HideBanner();
    void HideBannerRectangle();
    void ShowInters();
    void HideAllAds();
    void ShowRewardBasedVideo();
};
