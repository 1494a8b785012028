#include "engine/services/HouseAdOverlay.h"
#include "engine/core/AppSettings.h"
#include "engine/services/Ads.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::AdPosition;
using engine::AdRequest;
using engine::AdSize;

bool shown(const char* path) {
    auto* go = engine::World::current().find(path, true);
    return go && go->activeInHierarchy();
}

// A house interstitial plays as a short ad does: a countdown on screen, a close control from the
// first moment, and an end by itself before any loading screen beneath it is over.
TEST(HouseAdOverlay, AnInterstitialCountsDownCanBeClosedAtOnceAndEndsByItself) {
    TestWorld world;
    engine::HouseAdSettings s; // the game's own timing
    s.loadSeconds = 0.5;
    auto& ads = engine::Ads::useHouseAds(s);
    for (bool tapClose : {false, true}) {
        auto inter = engine::Ads::network().createInterstitial("I");
        inter->load(AdRequest{});
        world.advance(0.6);
        inter->show();
        world.frames(1);
        ASSERT_TRUE(shown("HouseAds/FullScreen"));
        ASSERT_TRUE(shown("HouseAds/FullScreen/Close")) << "the close control is there from the start";
        auto* countdown =
            world.find("HouseAds/FullScreen/Countdown/Text", true)->getComponent<engine::Text>();
        EXPECT_EQ(countdown->text, "Ad ends in 5 s");
        if (tapClose) {
            world.find("HouseAds/FullScreen/Close", true)->getComponent<engine::Button>()->click();
            world.frames(1);
            EXPECT_FALSE(shown("HouseAds/FullScreen"));
            continue;
        }
        world.advance(2.0);
        EXPECT_EQ(countdown->text, "Ad ends in 3 s");
        world.advance(3.1);
        EXPECT_EQ(ads.fullScreen(), engine::HouseAds::FullScreen::None);
        EXPECT_FALSE(shown("HouseAds/FullScreen")) << "it ended by itself";
    }
}

TEST(HouseAdOverlay, PanelsFollowWhatTheAdsShow) {
    TestWorld world;
    engine::HouseAdSettings s;
    s.loadSeconds = 0.5;
    s.rewardedSeconds = 4.0;
    s.rewardedSkipDelay = 2.0;
    auto& ads = engine::Ads::useHouseAds(s);
    world.frames(2);
    EXPECT_EQ(world.find("HouseAds", true), nullptr) << "no panels before any ad";

    auto banner = engine::Ads::network().createBanner("B", AdSize::Banner, AdPosition::TopRight);
    auto video = engine::Ads::network().createRewarded("R");
    banner->load(AdRequest{});
    video->load(AdRequest{});
    world.advance(0.6);
    world.frames(1);
    ASSERT_TRUE(world.find("HouseAds", true));
    EXPECT_TRUE(shown("HouseAds/Banner"));
    EXPECT_FALSE(shown("HouseAds/Rectangle"));
    EXPECT_FALSE(shown("HouseAds/FullScreen"));

    video->show();
    world.frames(1);
    EXPECT_TRUE(shown("HouseAds/FullScreen"));
    EXPECT_FALSE(shown("HouseAds/FullScreen/Skip"));
    EXPECT_FALSE(shown("HouseAds/FullScreen/Close"));
    world.advance(2.1);
    ASSERT_TRUE(shown("HouseAds/FullScreen/Skip"));
    auto* overlay = world.findObjectOfType<engine::HouseAdOverlay>(true);
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->fullScreen, "rewarded");
    EXPECT_TRUE(overlay->canSkip);
    world.find("HouseAds/FullScreen/Skip", true)->getComponent<engine::Button>()->click();
    world.frames(1);
    EXPECT_EQ(ads.fullScreen(), engine::HouseAds::FullScreen::None);
    EXPECT_FALSE(shown("HouseAds/FullScreen"));

    // The panels survive a scene change.
    world.setBuildTable({{"Menu", [] {}}});
    world.loadSceneNow(0);
    world.frames(1);
    EXPECT_TRUE(shown("HouseAds/Banner"));
}

} // namespace

namespace {

// The engine names no game: the house ads show the name the game gave it.
TEST(HouseAdOverlay, ShowsTheNameTheGameGives) {
    TestWorld world;
    engine::AppSettings::setProductName("Night Courier");
    engine::HouseAdSettings s;
    s.loadSeconds = 0.1;
    engine::Ads::useHouseAds(s);
    auto banner = engine::Ads::network().createBanner("B", AdSize::Banner, AdPosition::Top);
    auto ad = engine::Ads::network().createInterstitial("I");
    banner->load(AdRequest{});
    ad->load(AdRequest{});
    world.advance(0.2);
    ad->show();
    world.frames(1);
    auto text = [&](const char* path) {
        auto* go = world.find(path, true);
        auto* t = go ? go->getComponent<engine::Text>() : nullptr;
        return t ? t->text : std::string("(none)");
    };
    EXPECT_EQ(text("HouseAds/FullScreen/Title"), "Night Courier");
    EXPECT_EQ(text("HouseAds/Banner/Text"), "Night Courier - play the next level!");
    engine::AppSettings::setProductName("");
}

} // namespace
