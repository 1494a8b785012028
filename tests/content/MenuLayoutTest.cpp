// The menu on a 16:9 screen, a wide phone, a 4:3 tablet and a tall window: everything its canvases
// draw is on screen (the level pages past the first wait beside it for a swipe), and no two buttons
// of a screen, with the cash bar above every screen, cover each other. So do the panels over the
// screens: settings, rate us, daily reward and the first run's privacy consent, and the scenes the
// menu passes through or puts over itself: the loading screen and the message overlay.
#include "content/Scenes.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/SceneIndex.h"
#include "support/TestWorld.h"

#include "ScreenShapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;
using namespace layout_test;

class MenuLayout : public ::testing::TestWithParam<ScreenSize> {
protected:
    TestWorld world;
    MenuLayout() {
        Prefs::openInMemory();
        Resources::setRoot(HG_SOURCE_DIR "/assets");
        Screen::setSize(GetParam().width, GetParam().height);
        world.setBuildTable(content::buildTable());
        world.loadSceneNow(SceneIndex::MainMenu);
        world.frames(1);
    }
    ~MenuLayout() override { Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
    GameObject& find(const std::string& path) {
        auto* go = world.find(path, true);
        EXPECT_TRUE(go) << path;
        return *go;
    }
    Rect screen() const { return {0, 0, float(GetParam().width), float(GetParam().height)}; }
    // Each pair of buttons under these roots, hidden ones too (a screen shows some on some visits
    // only), apart; but for two centred on the same point, which take turns in one place (buy and
    // select, the two back buttons, the showcase's cars).
    void expectApart(std::initializer_list<GameObject*> roots, const std::string& what) {
        std::vector<GameObject*> buttons;
        for (auto* root : roots)
            for (auto* b : root->getComponentsInChildren<Button>(true))
                buttons.push_back(&b->gameObject());
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const Rect a = rectOf(*buttons[i]), b = rectOf(*buttons[j]);
                const bool turns = std::abs(a.center().x - b.center().x) < 0.5f &&
                                   std::abs(a.center().y - b.center().y) < 0.5f;
                EXPECT_TRUE(turns || !a.overlaps(b))
                    << what << ": " << buttons[i]->name() << " covers " << buttons[j]->name();
            }
    }
};

TEST_P(MenuLayout, EveryCanvasDrawsOnScreen) {
    auto& strip = find("MenuCanvas/LevelPanel/PageStrip");
    std::vector<const Transform*> laterPages;
    for (size_t i = 1; i < strip.transform().childCount(); ++i)
        laterPages.push_back(strip.transform().child(i));
    ASSERT_GE(laterPages.size(), 1u) << "the level pages";
    for (const char* name : {"MenuCanvas", "CashBar", "SettingsPanel", "RateUsPanel", "DailyRewardPanel",
                             "PrivacyPolicyPanel"}) {
        auto& canvas = find(name);
        ASSERT_TRUE(canvas.getComponent<Canvas>()) << name;
        for (auto* g : canvas.getComponentsInChildren<Graphic>(true)) {
            bool waiting = false;
            for (auto* page : laterPages)
                waiting = waiting || g->transform().isChildOf(*page);
            if (waiting) continue;
            EXPECT_TRUE(within(rectOf(g->gameObject()), screen()))
                << name << ": " << g->gameObject().name() << " is cut off";
        }
    }
}

TEST_P(MenuLayout, NoButtonCoversAnotherOfItsScreen) {
    auto& bar = find("CashBar");
    for (const char* screen :
         {"MenuCanvas/MainPanel", "MenuCanvas/ModePanel", "MenuCanvas/LevelPanel", "MenuCanvas/GaragePanel"})
        expectApart({&find(screen), &bar}, screen);
    for (const char* panel : {"SettingsPanel", "RateUsPanel", "DailyRewardPanel", "PrivacyPolicyPanel"})
        expectApart({&find(panel)}, panel);
}

// The scene loads alone: what it draws depends on its own canvas only.
TEST_P(MenuLayout, TheLoadingScreenAndTheMessageOverlayFitTheScreen) {
    struct SceneCase {
        SceneIndex scene;
        const char* canvas;
    };
    for (const auto& c : {SceneCase{SceneIndex::Loading, "LoadingCanvas"},
                          SceneCase{SceneIndex::InformationPanel, "InformationPanel"}}) {
        SCOPED_TRACE(c.canvas);
        world.loadSceneNow(c.scene);
        world.frames(1);
        auto& canvas = find(c.canvas);
        for (auto* g : canvas.getComponentsInChildren<Graphic>(true))
            EXPECT_TRUE(within(rectOf(g->gameObject()), screen())) << g->gameObject().name() << " is cut off";
        expectApart({&canvas}, c.canvas);
        // The backing shuts out the screen behind, whatever its shape.
        auto* backdrop =
            canvas.transform().find(c.scene == SceneIndex::Loading ? "LoadingPanel/Backdrop" : "Backdrop");
        ASSERT_TRUE(backdrop);
        const Rect b = rectOf(backdrop->gameObject());
        EXPECT_TRUE(within(screen(), b)) << "the backdrop leaves the screen's edges showing";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayout, screenShapes(), shapeName);

} // namespace
