// The gunship's view on a 16:9 screen, a wide phone, a 4:3 tablet and a tall window: its caption and
// its FIRE and CAR buttons are on screen and apart, and they are drawn at the driving HUD's scale,
// so a tall screen does not blow them up past the HUD's buttons.
#include "content/Scenes.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/common/SharedStatics.h"
#include "game/shell/SceneIndex.h"
#include "support/TestWorld.h"

#include "ScreenShapes.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace layout_test;

class GunshipViewLayout : public ::testing::TestWithParam<ScreenSize> {
protected:
    TestWorld world;
    GunshipViewLayout() {
        game::SharedStatics::resetAll();
        Prefs::openInMemory();
        Input::reset();
        Resources::setRoot(HG_SOURCE_DIR "/assets");
        Screen::setSize(GetParam().width, GetParam().height);
        world.setBuildTable(content::buildTable());
        world.loadSceneNow(SceneIndex::Gameplay);
        world.frames(1);
    }
    ~GunshipViewLayout() override {
        Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        Input::reset();
    }
};

TEST_P(GunshipViewLayout, ButtonsOnScreenApartAndAtTheHudsScale) {
    const Rect screen(0, 0, float(GetParam().width), float(GetParam().height));
    auto* view = world.find("GunshipRig/Gunship/HeliShooting/HeliShootingCanvas", true);
    auto* hud = world.find("GameplayCanvas", true);
    ASSERT_TRUE(view && hud);
    std::vector<GameObject*> parts;
    for (const char* name : {"GunshipCaptionBacking", "HeliFireButton", "CarModeButton"}) {
        auto* t = view->transform().find(name);
        ASSERT_TRUE(t) << name;
        parts.push_back(&t->gameObject());
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        const Rect r = parts[i]->getComponent<RectTransform>()->screenRect();
        EXPECT_TRUE(within(r, screen)) << parts[i]->name() << " is cut off";
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(r.overlaps(parts[j]->getComponent<RectTransform>()->screenRect()))
                << parts[i]->name() << " covers " << parts[j]->name();
    }
    EXPECT_FLOAT_EQ(view->getComponent<Canvas>()->scaleFactor(), hud->getComponent<Canvas>()->scaleFactor());
}

INSTANTIATE_TEST_SUITE_P(Screens, GunshipViewLayout, screenShapes(), shapeName);

} // namespace
