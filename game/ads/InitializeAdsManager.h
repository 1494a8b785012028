#pragma once
// The ad settings of the first scene: unit ids of both networks, test or production, and the
// banner position. When it first runs it starts the ad manager with them.
#include "engine/core/Engine.h"
#include "game/ads/BannerPos.h"

#include <string>

class InitializeAdsManager : public engine::Behaviour {
public:
    HG_COMPONENT(InitializeAdsManager)
    static inline bool check = false; // test mode of the second network

    HG_FIELD(BannerPos, myBannerPosition, BannerPos::Bottom);
    HG_FIELD(std::string, myBannerID1);
    HG_FIELD(std::string, myBannerID2);
    HG_FIELD(std::string, myIntersID);
    HG_FIELD(std::string, myRewardedID);
    HG_FIELD(std::string, testBannerID1);
    HG_FIELD(std::string, testBannerID2);
    HG_FIELD(std::string, testIntersID);
    HG_FIELD(std::string, testRewardedID);
    HG_FIELD(std::string, PartnerGameId);
    HG_FIELD(std::string, PartnerInterstitialAdUnitId);
    HG_FIELD(std::string, PartnerRewardedAdUnitId);
    HG_FIELD(bool, TestAds, true);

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
