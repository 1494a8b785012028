// The pause panel on a 16:9 screen, a wide phone and a 4:3 tablet, with either steering: its buttons
// are on screen and clear of each other, its card leaves no control of the driving HUD half showing
// beside it, and the ad rectangle that pausing brings covers none of it. Resuming takes the
// rectangle away, so nothing covers a control the player drives with. While driving, the HUD's
// controls, its labels, the speedometer, the first run's shoot-here hint, the tutorial's typing
// text, the count-in and the banner are on screen and clear of each other, on a tall screen too.
#include "content/Scenes.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/services/Ads.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/My_speedo.h"
#include "game/common/SharedStatics.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/shell/SceneIndex.h"
#include "support/TestWorld.h"

#include "ScreenShapes.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using layout_test::rectOf;
using layout_test::within;

struct PauseCase {
    int width, height;
    int controllerType; // 1 tilt, 0 on-screen buttons: the HUD's controls sit apart
};
void PrintTo(const PauseCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << (c.controllerType ? " tilt" : " buttons");
}

std::vector<GameObject*> shownButtons(GameObject& root) {
    std::vector<GameObject*> out;
    for (auto* b : root.getComponentsInChildren<Button>(false))
        out.push_back(&b->gameObject());
    return out;
}

class PausePanelLayout : public ::testing::TestWithParam<PauseCase> {
protected:
    TestWorld world;
    PausePanelLayout() {
        game::SharedStatics::resetAll();
        Prefs::openInMemory();
        Input::reset();
        Resources::setRoot(HG_SOURCE_DIR "/assets");
        Screen::setSize(GetParam().width, GetParam().height);
        HouseAdSettings ads;
        ads.loadSeconds = 0.1;
        Ads::useHouseAds(ads);
        // A first run: the tutorial and the shoot-here hints are up too.
        Prefs::setInt("ControllerType", GetParam().controllerType);
        world.setBuildTable(content::buildTable());
        // Through the menu, whose ad set-up loads both banners hidden, as the game starts.
        world.loadSceneNow(SceneIndex::MainMenu);
        world.advance(1.0);
        world.loadSceneNow(SceneIndex::Gameplay);
        world.frames(1);
        VX_GamePlayHandler::Instacne->StartGameplay();
        world.advance(6.0);
    }
    ~PausePanelLayout() override {
        Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        Input::reset();
    }
    GameObject& find(const char* path) {
        auto* go = world.find(path, true);
        EXPECT_TRUE(go) << path;
        return *go;
    }
    GameObject* rectangleShown() {
        auto* r = world.find("HouseAds/Rectangle", true);
        return r && r->activeInHierarchy() ? r : nullptr;
    }
};

TEST_P(PausePanelLayout, NothingOverlapsWhilePausedNorCoversAControlOnceResumed) {
    const Rect screen(0, 0, float(GetParam().width), float(GetParam().height));
    auto& gp = *VX_GamePlayHandler::Instacne;
    auto& hud = find("GameplayCanvas");
    gp.Paused();
    world.frames(2);

    auto& panel = find("PauseCanvas/PausedButtons");
    ASSERT_TRUE(panel.activeInHierarchy());
    const Rect card = rectOf(find("PauseCanvas/PausedButtons/Card"));
    std::vector<GameObject*> items = shownButtons(panel);
    ASSERT_GE(items.size(), 10u) << "resume, restart, menu, three toggles, settings, three promos";
    items.push_back(&find("PauseCanvas/PausedButtons/Title"));
    for (size_t i = 0; i < items.size(); ++i) {
        const Rect r = rectOf(*items[i]);
        EXPECT_TRUE(within(r, screen)) << items[i]->name() << " is cut off";
        EXPECT_TRUE(within(r, card)) << items[i]->name() << " is off its card";
        for (size_t j = i + 1; j < items.size(); ++j)
            EXPECT_FALSE(r.overlaps(rectOf(*items[j]))) << items[i]->name() << " covers " << items[j]->name();
    }
    // What shows through the dim: a HUD control is hidden by the card or clear of it.
    ASSERT_GE(shownButtons(hud).size(), 5u) << "pause, view, nitro, guns, missile";
    for (auto* control : shownButtons(hud)) {
        const Rect r = rectOf(*control);
        EXPECT_TRUE(!r.overlaps(card) || within(r, card)) << control->name() << " half shows beside the card";
    }
    auto* rectangle = rectangleShown();
    ASSERT_TRUE(rectangle) << "pausing shows the rectangle";
    EXPECT_FALSE(rectOf(*rectangle).overlaps(card)) << "the rectangle covers the pause panel";

    gp.Paused();
    world.frames(2);
    EXPECT_FALSE(panel.activeInHierarchy());
    EXPECT_EQ(rectangleShown(), nullptr) << "the rectangle goes with the pause";
    for (const char* ad : {"HouseAds/Banner", "HouseAds/Rectangle"}) {
        auto* banner = world.find(ad, true);
        if (!banner || !banner->activeInHierarchy()) continue;
        for (auto* control : shownButtons(hud))
            EXPECT_FALSE(rectOf(*banner).overlaps(rectOf(*control))) << ad << " covers " << control->name();
    }
}

// The driving HUD on the same screens and on a tall one (a desktop window may take any shape).
class DrivingHudLayout : public PausePanelLayout {
protected:
    // Where the speedometer's dial was drawn, in screen space (y up): it draws in pixels, not on
    // the canvas.
    Rect dialRect() {
        auto* speedo = find("GameplayCanvas/Speedometer").getComponent<My_speedo>();
        EXPECT_TRUE(speedo && speedo->dialTex);
        if (!speedo || !speedo->dialTex) return {};
        const float w = float(speedo->dialTex->width), h = float(speedo->dialTex->height);
        return {speedo->dialPos.x, float(GetParam().height) - speedo->dialPos.y - h, w, h};
    }
};

bool nested(GameObject& a, GameObject& b) {
    for (Transform* t = b.transform().parent(); t; t = t->parent())
        if (t == &a.transform()) return true;
    return false;
}

TEST_P(DrivingHudLayout, WhileDrivingTheControlsLabelsAndHintsAreOnScreenAndClearOfEachOther) {
    const Rect screen(0, 0, float(GetParam().width), float(GetParam().height));
    auto& arrow = find("GameplayCanvas/Arrow");
    ASSERT_TRUE(arrow.activeInHierarchy()) << "a first run shows the hint";
    std::vector<GameObject*> controls = shownButtons(find("GameplayCanvas"));
    ASSERT_GE(controls.size(), 6u) << "pause, view, nitro, guns, missile, the hint's close";
    struct Part {
        std::string name;
        Rect rect;
        GameObject* object; // none for the dial, which is drawn on its own
    };
    std::vector<Part> parts;
    for (auto* c : controls)
        parts.push_back({c->name(), rectOf(*c), c});
    parts.push_back({"the shoot-here hint", rectOf(arrow), &arrow});
    // The labels, whether this run shows them yet or not: the searchlight's bonus pops in while the
    // car is in the light, the escape bar shows on its level, the tutorial on a first run, the
    // steering hints on level 2 (one of them, by the steering).
    for (const char* label :
         {"HealthBar", "HealthLabel", "LevelNumber", "CashBacking", "BonusCash", "HelicopterLevelUI",
          "EnemyKillBG", "Dashboard", "Tutorial", GetParam().controllerType ? "FingerTilt" : "FingerBtn"}) {
        auto& go = find((std::string("GameplayCanvas/") + label).c_str());
        parts.push_back({label, rectOf(go), &go});
    }
    parts.push_back({"the speedometer", dialRect(), nullptr});
    // On canvases of their own, over the HUD: the tutorial's typing text, the count-in (its box,
    // whatever number it shows) and the banner a run puts up.
    for (const char* over : {"TutorialCanvas/TypingText", "CountInCanvas/CountIn"}) {
        auto& go = find(over);
        parts.push_back({over, rectOf(go), &go});
    }
    auto* banner = world.find("HouseAds/Banner", true);
    ASSERT_TRUE(banner && banner->activeInHierarchy()) << "a run shows the banner";
    parts.push_back({"the banner", rectOf(*banner), banner});
    for (size_t i = 0; i < parts.size(); ++i) {
        const Part& a = parts[i];
        EXPECT_TRUE(within(a.rect, screen)) << a.name << " is cut off";
        for (size_t j = i + 1; j < parts.size(); ++j) {
            const Part& b = parts[j];
            // A part's own buttons sit on it (the hint's close, the tutorial's OK).
            if (a.object && b.object && (nested(*a.object, *b.object) || nested(*b.object, *a.object)))
                continue;
            EXPECT_FALSE(a.rect.overlaps(b.rect)) << a.name << " covers " << b.name;
        }
    }
}

// The canvases that come up over the run (the end panels, the stars before them, the settings):
// every part they draw is on screen, a tall one's too.
TEST_P(DrivingHudLayout, TheEndStarAndSettingsCanvasesFitTheScreen) {
    const Rect screen(0, 0, float(GetParam().width), float(GetParam().height));
    for (const char* name : {"GameOverCanvas", "LevelCompleteCanvas", "StarsCanvas", "SettingsCanvas"}) {
        auto* canvas = find(name).getComponent<Canvas>();
        ASSERT_TRUE(canvas) << name;
        canvas->setEnabled(true);
        // What they draw, shown now or later (an emitter's point may sit on the edge).
        for (auto* g : canvas->gameObject().getComponentsInChildren<Graphic>(true))
            EXPECT_TRUE(within(g->getComponent<RectTransform>()->screenRect(), screen))
                << name << ": " << g->gameObject().name() << " is cut off";
        canvas->setEnabled(false);
    }
}

std::string caseName(const ::testing::TestParamInfo<PauseCase>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
           (info.param.controllerType ? "Tilt" : "Buttons");
}

INSTANTIATE_TEST_SUITE_P(Screens, PausePanelLayout,
                         ::testing::Values(PauseCase{1280, 720, 1}, PauseCase{1280, 720, 0},
                                           PauseCase{2400, 1080, 1}, PauseCase{2400, 1080, 0},
                                           PauseCase{1024, 768, 1}, PauseCase{1024, 768, 0}),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Screens, DrivingHudLayout,
                         ::testing::Values(PauseCase{1280, 720, 1}, PauseCase{1280, 720, 0},
                                           PauseCase{2400, 1080, 1}, PauseCase{2400, 1080, 0},
                                           PauseCase{1024, 768, 1}, PauseCase{1024, 768, 0},
                                           PauseCase{1080, 2400, 1}, PauseCase{1080, 2400, 0}),
                         caseName);

} // namespace
