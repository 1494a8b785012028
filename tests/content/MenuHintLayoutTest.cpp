// The one-time hints of the menu screens never cover a control or a label of their screen, on a
// 16:9 screen, a wide phone, a 4:3 tablet and a tall window.
#include "content/Scenes.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shell/SceneIndex.h"
#include "support/TestWorld.h"

#include "ScreenShapes.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace layout_test;

struct HintCase {
    const char* screen;
    const char* hint;
};
const HintCase kHints[] = {
    {"MenuCanvas/MainPanel", "MainMenuTutorial"},
    {"MenuCanvas/ModePanel", "ModeSelectionTutorial"},
    {"MenuCanvas/LevelPanel", "LevelSelectionTutorial"},
    {"MenuCanvas/GaragePanel", "GarageTutorial"},
};

class MenuHints : public ::testing::TestWithParam<ScreenSize> {
protected:
    TestWorld world;
    MenuHints() {
        Prefs::openInMemory();
        Resources::setRoot(HG_SOURCE_DIR "/assets");
        Screen::setSize(GetParam().width, GetParam().height);
        world.setBuildTable(content::buildTable());
        world.loadSceneNow(SceneIndex::MainMenu);
        world.frames(1);
    }
    ~MenuHints() override { Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
};

TEST_P(MenuHints, ClearOfEveryControlAndLabelOfTheirScreen) {
    const Rect screen(0, 0, float(GetParam().width), float(GetParam().height));
    for (const auto& c : kHints) {
        SCOPED_TRACE(c.hint);
        auto* panel = world.find(c.screen, true);
        auto* hint = world.find(std::string(c.screen) + "/" + c.hint, true);
        ASSERT_TRUE(panel && hint);
        const Rect card = hint->getComponent<RectTransform>()->screenRect();
        ASSERT_TRUE(card.overlaps(screen)) << "the hint is on the screen";
        // Hidden ones count too: the garage's play button and the second back button show on
        // some visits only.
        std::vector<RectTransform*> others;
        for (auto* b : panel->getComponentsInChildren<Button>(true))
            others.push_back(b->gameObject().getComponent<RectTransform>());
        for (auto* t : panel->getComponentsInChildren<Text>(true))
            if (!t->text.empty()) others.push_back(t->gameObject().getComponent<RectTransform>());
        for (auto* r : others) {
            if (r->gameObject().transform().isChildOf(hint->transform())) continue;
            EXPECT_FALSE(r->screenRect().overlaps(card)) << r->gameObject().name() << " is covered";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuHints, screenShapes(), shapeName);

} // namespace
