/*
 * Covers the loading bar, the cut-scene picture shown while loading, the grouping of thousands in
 * numbers and the quit button. The bar tests call StartLoading and then run frames, since the fill
 * moves forward frame by frame and not inside the call. The picture test depends instead on what
 * the panel does when its object is built. Each test sets up the prefs, world or application state
 * it needs, so the order in which they run does not matter.
 */
#include "engine/prefs/Prefs.h"
#include "engine/services/Application.h"
#include "game/shell/LoadingPanelHandler.h"
#include "game/shell/NumberFormat.h"
#include "game/shell/exitfrom.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::Prefs;

TEST(LoadingPanel, FillsOverItsDurationAndForcesNormalTime) {
    Prefs::openInMemory();
    TestWorld world;
    auto& panel = world.spawn("LoadingPanel").add<LoadingPanelHandler>();
    auto& bar = world.spawn("LoadingBar").add<engine::Image>();
    panel.loadingImageFilled = &bar;
    world.frames(1);
    // Stopped time is the hard case: the panel has to put the scale back to 1 itself, which is
    // checked one frame after the start.
    engine::Time::setTimeScale(0.f);
    panel.StartLoading(2.f);
    EXPECT_FLOAT_EQ(panel.fill(), 0.f);
    EXPECT_FLOAT_EQ(panel.time, 2.f);
    world.frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    world.frames(59); // about one second
    // Sixty frames have run since the start, about one of the two seconds, hence a half.
    EXPECT_NEAR(panel.fill(), 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), panel.fill());
    world.frames(62);
    const float full = panel.fill();
    // After 122 frames the two seconds are over, but the last value kept may lie a little below 1,
    // so a range is checked.
    EXPECT_GT(full, 0.97f);
    EXPECT_LE(full, 1.f);
    world.frames(10);
    EXPECT_FLOAT_EQ(panel.fill(), full) << "the routine ends once past 1";
}

// No time to divide by, and no bar image is set either: the fill must still reach exactly 1.
TEST(LoadingPanel, ZeroDurationFillsAtOnce) {
    Prefs::openInMemory();
    TestWorld world;
    auto& panel = world.spawn("LoadingPanel").add<LoadingPanelHandler>();
    panel.StartLoading(0.f);
    world.frames(2);
    EXPECT_FLOAT_EQ(panel.fill(), 1.f);
}

// Both prefs must be 1 for the picture to show. Showing it moves CutScene from 1 to 2, and the row
// with 2 proves that it is not shown a second time. In the other rows CutScene is left as it was.
TEST(LoadingPanel, CutScenePictureShowsOnlyForLevelOneRightAfterTheIntro) {
    struct Case {
        int currentLevel, cutScene;
        bool shows;
        int cutSceneAfter;
    };
    for (const auto& c :
         {Case{1, 1, true, 2}, Case{1, 0, false, 0}, Case{1, 2, false, 2}, Case{2, 1, false, 1}}) {
        Prefs::openInMemory();
        Prefs::setInt("Currentlevel", c.currentLevel);
        Prefs::setInt("CutScene", c.cutScene);
        TestWorld world;
        // The picture is assigned after the panel is added, so the build stays open until the two
        // are connected. The result is checked right after endBuild, without a frame.
        world.beginBuild();
        auto& go = world.spawn("LoadingPanel");
        auto& picture = world.spawn("CutSceneLoading", {}, &go.transform());
        picture.setActive(false);
        go.add<LoadingPanelHandler>().cutsceneloading = &picture;
        world.endBuild();
        EXPECT_EQ(picture.activeSelf(), c.shows) << c.currentLevel << "/" << c.cutScene;
        EXPECT_EQ(Prefs::getInt("CutScene"), c.cutSceneAfter);
    }
}

TEST(NumberFormat, GroupsThousandsWithoutDecimals) {
    // The last value is the smallest 64-bit number. Its positive counterpart does not fit the
    // type, so simply negating it before grouping would overflow.
    const std::pair<long long, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {-4500, "-4,500"},
        {-9223372036854775807LL - 1, "-9,223,372,036,854,775,808"}};
    for (const auto& [v, text] : cases)
        EXPECT_EQ(game::formatN0(v), text);
    // A fraction is rounded, not cut off: 1999.6 becomes 2000 and is then grouped.
    EXPECT_EQ(game::formatN0(1999.6), "2,000");
}

TEST(exitfrom, ExitAsksTheAppToQuit) {
    // The quit request is shared by the whole program, so it is cleared before the test and again
    // after it.
    engine::Application::reset();
    TestWorld world;
    world.spawn("Quit").add<exitfrom>().Exit();
    EXPECT_TRUE(engine::Application::quitRequested());
    engine::Application::reset();
}

} // namespace
