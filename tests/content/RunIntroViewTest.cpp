// A run opens on the intro view of the car, drawn over the car camera, and hands over to the car
// camera with its view button after the intro (at once on level 2).
#include "content/Scenes.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/presentation/CamAni.h"
#include "game/shell/SavedState.h"
#include "game/shell/SceneIndex.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

struct IntroCase {
    int level;
    float introSeconds;
};
void PrintTo(const IntroCase& c, std::ostream* os) { *os << "level " << c.level; }

class RunIntroView : public ::testing::TestWithParam<IntroCase> {
protected:
    TestWorld world;
    RunIntroView() {
        Prefs::openInMemory();
        Input::reset();
        Prefs::setInt(SavedState::Currentlevel, GetParam().level);
        Resources::setRoot(HG_SOURCE_DIR "/assets");
        world.setBuildTable(content::buildTable());
        world.loadSceneNow(SceneIndex::Gameplay);
        world.frames(1);
    }
    GameObject* intro() { return world.find("IntroCamera", true); }
    bool viewButtonShown() { return world.find("GameplayCanvas/ViewButton", true)->activeInHierarchy(); }
    // The camera the player sees: the last one drawn over the whole screen.
    Camera* seen() {
        auto all = Camera::allCameras();
        return all.empty() ? nullptr : all.back();
    }
};

TEST_P(RunIntroView, TheIntroShowsTheCarThenTheCarCameraTakesOver) {
    auto* carCamera = world.find("Main Camera")->getComponent<Camera>();
    ASSERT_TRUE(intro());
    EXPECT_FALSE(intro()->activeSelf()) << "nothing of the intro before the run starts";
    VX_GamePlayHandler::Instacne->StartGameplay();
    world.frames(2);
    if (GetParam().introSeconds > 0) {
        ASSERT_TRUE(intro() && intro()->activeInHierarchy());
        EXPECT_EQ(seen(), intro()->getComponent<Camera>());
        EXPECT_FALSE(viewButtonShown());
        world.advance(GetParam().introSeconds - 0.2);
        EXPECT_EQ(seen(), intro()->getComponent<Camera>()) << "still the intro just before its end";
        world.advance(0.4);
    }
    EXPECT_EQ(intro(), nullptr);
    EXPECT_EQ(seen(), carCamera);
    EXPECT_EQ(Camera::main(), carCamera);
    EXPECT_TRUE(viewButtonShown());
}

INSTANTIATE_TEST_SUITE_P(Levels, RunIntroView,
                         ::testing::Values(IntroCase{3, CamAni::kIntroSeconds}, IntroCase{2, 0.f}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

} // namespace
