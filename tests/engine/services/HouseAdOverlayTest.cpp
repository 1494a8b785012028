/*
 * Drives house ads through the Ads network interface and checks the panels that HouseAdOverlay
 * builds for them. An ad is created, loaded, given more than loadSeconds to become ready and, if
 * it is full screen, shown. A frame then runs before the panels are inspected, since they follow
 * the ad state from frame to frame. The last part checks where a corner banner lands when HUD
 * elements marked with KeepClearOfAds are in its way. Screen size and product name are static, so
 * the tests that change them put them back.
 */
#include "engine/services/HouseAdOverlay.h"
#include "engine/core/AppSettings.h"
#include "engine/render/Screen.h"
#include "engine/services/Ads.h"
#include "engine/services/KeepClearOfAds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::AdPosition;
using engine::AdRequest;
using engine::AdSize;

// The lookup is asked to include hidden objects, so finding a panel does not mean it is visible.
// activeInHierarchy() decides that, and it also fails when a parent panel is hidden.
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
    // The first pass lets the ad run out and the second closes it by hand. Running them in this
    // order also shows that a new interstitial can play after one that ended by itself.
    for (bool tapClose : {false, true}) {
        auto inter = engine::Ads::network().createInterstitial("I");
        inter->load(AdRequest{});
        // 0.6 s is just past the 0.5 s load time, so the ad is ready when show() is called.
        world.advance(0.6);
        inter->show();
        world.frames(1);
        ASSERT_TRUE(shown("HouseAds/FullScreen"));
        ASSERT_TRUE(shown("HouseAds/FullScreen/Close")) << "the close control is there from the start";
        auto* countdown =
            world.find("HouseAds/FullScreen/Countdown/Text", true)->getComponent<engine::Text>();
        EXPECT_EQ(countdown->text, "Ad ends in 5 s");
        if (tapClose) {
            // The click is followed by a frame because the panel is hidden by the overlay's next
            // update.
            world.find("HouseAds/FullScreen/Close", true)->getComponent<engine::Button>()->click();
            world.frames(1);
            EXPECT_FALSE(shown("HouseAds/FullScreen"));
            continue;
        }
        world.advance(2.0);
        EXPECT_EQ(countdown->text, "Ad ends in 3 s");
        // 2.0 s and 3.1 s add up to 5.1 s, just over the 5 s countdown, with no click in between.
        world.advance(3.1);
        EXPECT_EQ(ads.fullScreen(), engine::HouseAds::FullScreen::None);
        EXPECT_FALSE(shown("HouseAds/FullScreen")) << "it ended by itself";
    }
}

// Walks one overlay through a banner, a rewarded video on top of it and a scene change. A rewarded
// ad differs from an interstitial: it has no close control at the start, and its skip control only
// comes after rewardedSkipDelay.
TEST(HouseAdOverlay, PanelsFollowWhatTheAdsShow) {
    TestWorld world;
    engine::HouseAdSettings s;
    s.loadSeconds = 0.5;
    s.rewardedSeconds = 4.0;
    s.rewardedSkipDelay = 2.0;
    auto& ads = engine::Ads::useHouseAds(s);
    world.frames(2);
    // The panels are built on demand, so the object must not exist at all here, not even hidden.
    EXPECT_EQ(world.find("HouseAds", true), nullptr) << "no panels before any ad";

    auto banner = engine::Ads::network().createBanner("B", AdSize::Banner, AdPosition::TopRight);
    auto video = engine::Ads::network().createRewarded("R");
    banner->load(AdRequest{});
    video->load(AdRequest{});
    world.advance(0.6);
    world.frames(1);
    // The video is loaded but not shown yet, so the banner alone is visible. A loaded banner needs
    // no show() call.
    ASSERT_TRUE(world.find("HouseAds", true));
    EXPECT_TRUE(shown("HouseAds/Banner"));
    EXPECT_FALSE(shown("HouseAds/Rectangle"));
    EXPECT_FALSE(shown("HouseAds/FullScreen"));

    video->show();
    world.frames(1);
    EXPECT_TRUE(shown("HouseAds/FullScreen"));
    EXPECT_FALSE(shown("HouseAds/FullScreen/Skip"));
    EXPECT_FALSE(shown("HouseAds/FullScreen/Close"));
    // 2.1 s is past the 2 s skip delay but well before the 4 s end, so it is the click below that
    // ends the ad.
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
    // A missing object or text component yields "(none)", so the comparison fails with a readable
    // message instead of following a null pointer.
    auto text = [&](const char* path) {
        auto* go = world.find(path, true);
        auto* t = go ? go->getComponent<engine::Text>() : nullptr;
        return t ? t->text : std::string("(none)");
    };
    EXPECT_EQ(text("HouseAds/FullScreen/Title"), "Night Courier");
    EXPECT_EQ(text("HouseAds/Banner/Text"), "Night Courier - play the next level!");
    // The name is kept outside the world and would otherwise show up in later tests.
    engine::AppSettings::setProductName("");
}

} // namespace

namespace {

using engine::Rect;
using engine::Vector2;

// A HUD element the player must read, placed from the top-left (or any) corner in canvas units.
struct Marked {
    // Fraction of the canvas, (0, 0) at the bottom left and (1, 1) at the top right. It serves as
    // both the lower and the upper anchor, so the element keeps its fixed size.
    Vector2 anchor;
    Vector2 at; // its top-left corner from the anchor, canvas units
    Vector2 size;
};

// One screen and HUD layout with the place the banner should take. An expectedEdge of 0 means the
// banner stays flush in its corner.
struct ClearCase {
    const char* name;
    int screenW, screenH;
    AdSize size;
    AdPosition position;
    std::vector<Marked> marked;
    bool hudShown;
    float expectedEdge; // canvas units from the banner's own edge of the screen to the banner
};

// Prints the case name instead of the raw bytes GoogleTest would show for an unknown struct.
void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

class KeepClear : public ::testing::TestWithParam<ClearCase> {
protected:
    // A destructor runs even when an ASSERT ends the test early, so the screen size is restored in
    // every case.
    ~KeepClear() override {
        engine::Screen::setSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }
};

// Positions are compared in canvas units, so one expected number holds for every screen shape. The
// banner may only move along the vertical edge: it must not shrink to fit.
TEST_P(KeepClear, ACornerBannerSlidesPastWhatThePlayerMustRead) {
    const auto& c = GetParam();
    engine::Screen::setSize(c.screenW, c.screenH);
    TestWorld world;
    engine::HouseAdSettings s;
    s.loadSeconds = 0.1;
    engine::Ads::useHouseAds(s);
    auto& hud = world.spawn("Hud");
    hud.add<engine::RectTransform>();
    auto& canvas = hud.add<engine::Canvas>();
    canvas.expand = true; // as the game's HUD
    for (const auto& m : c.marked) {
        auto& e = world.spawn("Health", {}, &hud.transform());
        // The pivot (0, 1) makes at() place the top-left corner. An element at y -130 with height
        // 40 therefore covers 130 to 170 below the top.
        e.add<engine::RectTransform>().anchors(m.anchor, m.anchor).pivotAt({0.f, 1.f}).sized(m.size).at(m.at);
        e.add<engine::KeepClearOfAds>();
    }
    // Hiding the HUD comes after the elements are marked, so the hidden case still holds marked
    // elements that the banner has to disregard.
    hud.setActive(c.hudShown);

    auto banner = engine::Ads::network().createBanner("R", c.size, c.position);
    banner->load(AdRequest{});
    world.advance(0.2);
    world.frames(1);
    const char* path = c.size == AdSize::Banner ? "HouseAds/Banner" : "HouseAds/Rectangle";
    ASSERT_TRUE(shown(path));
    const Rect r = world.find(path, true)->getComponent<engine::RectTransform>()->screenRect();
    const float scale = canvas.scaleFactor();
    const bool top = c.position == AdPosition::TopLeft || c.position == AdPosition::TopRight ||
                     c.position == AdPosition::Top;
    // Screen rectangles count y from the bottom, so a top banner is measured from the screen
    // height down to its upper side. Dividing by the scale factor turns pixels into canvas units.
    const float edge = top ? (float(c.screenH) - r.yMax()) / scale : r.yMin() / scale;
    EXPECT_NEAR(edge, c.expectedEdge, 0.5f);
    EXPECT_NEAR(r.height, float(engine::adHeight(c.size)) * scale, 0.5f) << "it keeps its size";
}

// Canvas corners as anchors. Offsets from the top corner go down with negative y, those from the
// bottom corner go up with positive y.
const Vector2 kTopLeft{0.f, 1.f};
const Vector2 kBottomLeft{0.f, 0.f};
// The driving HUD's left column: health, its label, level and cash, down to 170 from the top.
const std::vector<Marked> kHealthColumn = {{kTopLeft, {30, -27}, {320, 26}},
                                           {kTopLeft, {10, -58}, {120, 28}},
                                           {kTopLeft, {0, -90}, {180, 40}},
                                           {kTopLeft, {15, -130}, {300, 40}}};

// The banner stops 8 units past the obstacle: the health column ends at 130 + 40 = 170, which
// gives 178. The bottom element has its upper side at 60, which gives 68. The tall bar ends at 20
// + 560 = 580, and a rectangle starting at 588 does not fit, so it stays in the corner at 0. The
// case names become test names, which GoogleTest requires to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    HouseAdOverlay, KeepClear,
    ::testing::Values(ClearCase{"RectangleBelowTheHealthColumn", 1280, 720, AdSize::MediumRectangle,
                                AdPosition::TopLeft, kHealthColumn, true, 178},
                      ClearCase{"WidePhoneToo", 2400, 1080, AdSize::MediumRectangle, AdPosition::TopLeft,
                                kHealthColumn, true, 178},
                      ClearCase{"TallScreenToo", 1080, 2400, AdSize::MediumRectangle, AdPosition::TopLeft,
                                kHealthColumn, true, 178},
                      ClearCase{"HiddenHudLeavesTheCorner", 1280, 720, AdSize::MediumRectangle,
                                AdPosition::TopLeft, kHealthColumn, false, 0},
                      ClearCase{"NothingInTheWay", 1280, 720, AdSize::MediumRectangle, AdPosition::TopRight,
                                kHealthColumn, true, 0},
                      ClearCase{"NoRoomBeforeTheFarEdge",
                                1280,
                                720,
                                AdSize::MediumRectangle,
                                AdPosition::TopLeft,
                                {{kTopLeft, {0, -20}, {100, 560}}},
                                true,
                                0},
                      ClearCase{"BottomBannerSlidesUp",
                                1280,
                                720,
                                AdSize::Banner,
                                AdPosition::BottomLeft,
                                {{kBottomLeft, {40, 60}, {200, 50}}},
                                true,
                                68}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
