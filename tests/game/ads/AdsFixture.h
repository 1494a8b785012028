#pragma once
// A world with both ad networks replaced by fakes and a fresh ad manager.
#include "engine/prefs/Prefs.h"
#include "engine/services/Ads.h"
#include "engine/services/FakeAds.h"
#include "game/ads/AdsManager.h"
#include "game/ads/InitializeAdsManager.h"
#include "game/common/SharedStatics.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

class AdsTest : public ::testing::Test {
protected:
    TestWorld world;
    std::shared_ptr<engine::FakeAdNetwork> net = std::make_shared<engine::FakeAdNetwork>();
    std::shared_ptr<engine::FakePartnerNetwork> partner = std::make_shared<engine::FakePartnerNetwork>();

    AdsTest() {
        engine::Prefs::openInMemory();
        engine::Ads::use(net, partner);
        game::SharedStatics::resetAll();
        // Scenes 0 (main menu) and 1 (gameplay) are empty here; rewards look at the active one.
        std::vector<engine::SceneInfo> table;
        for (const char* name : {"MainMenu", "Gameplay", "Loading", "InformationPanel", "CutScene"})
            table.push_back({name, [] {}});
        world.setBuildTable(table);
        world.loadSceneNow(0);
    }
    ~AdsTest() override { engine::Ads::useHouseAds(); }

    // An ad manager with ids set and both networks started, the record of that start cleared.
    AdsManager& started() {
        auto& ads = AdsManager::Instance();
        ads.BannerID = "B";
        ads.RectBannerID = "R";
        ads.IntersID = "I";
        ads.myRewardedID = "V";
        ads.PartnerGameId = "G";
        ads.PartnerInterstitialAdUnitId = "PI";
        ads.PartnerRewardedAdUnitId = "PV";
        ads.InitializeAds();
        net->calls.clear();
        partner->calls.clear();
        return ads;
    }
};
