// The intro cut scene's caption and its skip control on a 16:9 screen, a wide phone, a 4:3 tablet
// and a tall window: the caption's band, its line and SKIP are on screen and apart.
#include "content/Scenes.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/SceneIndex.h"
#include "game/shell/sceneshift.h"
#include "support/TestWorld.h"

#include "ScreenShapes.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace layout_test;

// Plays the real cut scene at each screen size from screenShapes() and checks where its caption
// and skip control land. The fixture sets the size, loads the scene and runs one frame. The test
// then starts the scene through sceneshift, waits until SKIP is due and compares screen
// rectangles. The screen size is static state, so the destructor restores the default for later
// tests.
class CutSceneLayout : public ::testing::TestWithParam<ScreenSize> {
protected:
    TestWorld world;
    CutSceneLayout() {
        Prefs::openInMemory();
        Resources::setRoot(HG_SOURCE_DIR "/assets");
        Screen::setSize(GetParam().width, GetParam().height);
        world.setBuildTable(content::buildTable());
        world.loadSceneNow(SceneIndex::CutScene);
        world.frames(1);
    }
    ~CutSceneLayout() override { Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
};

TEST_P(CutSceneLayout, CaptionAndSkipOnScreenAndApart) {
    auto* shift = sceneshift::Instance.get();
    ASSERT_TRUE(shift);
    shift->next_scene();
    // Frames count as a sixtieth of a second, so the extra 0.5 adds 30 frames beyond the skip
    // delay, and SKIP is tested after it is due, not on the boundary.
    world.frames(int((sceneshift::kSkipAfterSeconds + 0.5f) * 60.f));

    const Rect screen(0, 0, float(GetParam().width), float(GetParam().height));
    auto* canvas = world.find("CutSceneCaption", true);
    ASSERT_TRUE(canvas);
    auto* skip = world.find("SkipButton", true);
    ASSERT_TRUE(skip);
    ASSERT_TRUE(skip->activeInHierarchy()) << "SKIP is offered by now";
    // The true argument takes in inactive graphics too, so a hidden one must also fit the screen.
    for (auto* g : canvas->getComponentsInChildren<Graphic>(true))
        EXPECT_TRUE(within(rectOf(g->gameObject()), screen)) << g->gameObject().name() << " is cut off";
    auto* band = canvas->transform().find("CaptionBand");
    auto* line = canvas->transform().find("CaptionBand/Caption");
    ASSERT_TRUE(band && line);
    EXPECT_TRUE(within(rectOf(line->gameObject()), rectOf(band->gameObject()))) << "the line leaves its band";
    EXPECT_FALSE(rectOf(*skip).overlaps(rectOf(band->gameObject()))) << "SKIP covers the caption";
}

INSTANTIATE_TEST_SUITE_P(Screens, CutSceneLayout, screenShapes(), shapeName);

} // namespace
