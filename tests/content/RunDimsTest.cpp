// The dims behind the run's pause and end panels cover the whole picture, a wide phone's too, so
// no strip of the road shows bright beside them.
#include "content/Scenes.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/SceneIndex.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(RunDims, CoverEveryEdgeOfAWideAndANarrowScreen) {
    Prefs::openInMemory();
    Input::reset();
    Resources::setRoot(HG_SOURCE_DIR "/assets");
    TestWorld world;
    world.setBuildTable(content::buildTable());
    world.loadSceneNow(SceneIndex::Gameplay);
    world.frames(1);
    for (auto [w, h] : {std::pair{1280, 720}, {2400, 1080}}) {
        Screen::setSize(w, h);
        for (const char* dim :
             {"PauseCanvas/PausedMenu", "GameOverCanvas/Backdrop", "LevelCompleteCanvas/Backdrop"}) {
            auto* go = world.find(dim, true);
            ASSERT_TRUE(go) << dim;
            EXPECT_EQ(go->getComponent<RectTransform>()->screenRect(), Rect(0, 0, float(w), float(h)))
                << dim << " at " << w << "x" << h;
        }
    }
    Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

} // namespace
