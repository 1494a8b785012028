// The car on the showroom's turntable is whole on screen, from the title screen's camera and from
// the garage's, on a 16:9 screen, a wide phone, a 4:3 tablet and a tall window: a screen narrower
// than 16:9 sees at least as far across, so the car's nose and tail are not cut off.
#include "content/Scenes.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/shell/SavedState.h"
#include "game/shell/SceneIndex.h"
#include "support/TestWorld.h"

#include "ScreenShapes.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace layout_test;

class ShowroomFraming : public ::testing::TestWithParam<ScreenSize> {
protected:
    TestWorld world;
    ShowroomFraming() {
        Prefs::openInMemory();
        Prefs::setInt(SavedState::PrivacyPolicy, 100);
        Resources::setRoot(HG_SOURCE_DIR "/assets");
        Screen::setSize(GetParam().width, GetParam().height);
        world.setBuildTable(content::buildTable());
        world.loadSceneNow(SceneIndex::MainMenu);
        world.frames(1);
    }
    ~ShowroomFraming() override { Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    // Every corner of the shown car's box, as the camera draws it, is on screen and in front.
    void expectCarWhole(const char* cameraName) {
        auto* go = world.find(cameraName, true);
        ASSERT_TRUE(go) << cameraName;
        auto* cam = go->getComponent<Camera>();
        ASSERT_TRUE(cam && cam->enabled() && go->activeInHierarchy()) << cameraName << " draws";
        auto* turntable = world.find("GaragePlatform/Turntable", true);
        ASSERT_TRUE(turntable);
        auto renderers = turntable->getComponentsInChildren<MeshRenderer>();
        ASSERT_FALSE(renderers.empty()) << "a car on show";
        Bounds car = renderers.front()->bounds();
        for (auto* r : renderers) {
            car.encapsulate(r->bounds().min());
            car.encapsulate(r->bounds().max());
        }
        const Vector3 lo = car.min(), hi = car.max();
        const Rect screen(0, 0, float(GetParam().width), float(GetParam().height));
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
            const Vector3 p = cam->worldToScreenPoint(corner);
            EXPECT_GT(p.z, 0.f) << cameraName << ": corner " << i << " behind the camera";
            EXPECT_TRUE(within(Rect(p.x, p.y, 0.f, 0.f), screen))
                << cameraName << ": corner " << i << " at " << p.x << ", " << p.y << " is cut off";
        }
    }
};

TEST_P(ShowroomFraming, TheTitleScreenShowsTheWholeCar) { expectCarWhole("MenuCamera"); }

TEST_P(ShowroomFraming, TheGarageShowsTheWholeCar) {
    auto* menu = VX_MainMenuHandler::Instance.get();
    ASSERT_TRUE(menu);
    menu->MoveToGarage();
    world.frames(3);
    expectCarWhole("GarageCamera");
}

INSTANTIATE_TEST_SUITE_P(Screens, ShowroomFraming, screenShapes(), shapeName);

} // namespace
