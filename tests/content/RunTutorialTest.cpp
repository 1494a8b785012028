// The one-time run tutorial on the real gameplay scene: a level's first run asks for every enemy
// car, an infinity first run (where no level can be won) for as many as the player can get, and
// OK closes it for good either way.
#include "content/Scenes.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/SharedStatics.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/shell/SceneIndex.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

struct TutorialCase {
    const char* name;
    int infinite; // the "Infinite" key of the run
    const char* text;
};
void PrintTo(const TutorialCase& c, std::ostream* os) { *os << c.name; }

class RunTutorial : public ::testing::TestWithParam<TutorialCase> {
protected:
    TestWorld world;
    RunTutorial() {
        game::SharedStatics::resetAll();
        Prefs::openInMemory(); // a new player: the tutorial has not been seen
        Input::reset();
        Resources::setRoot(HG_SOURCE_DIR "/assets");
        Prefs::setInt("Infinite", GetParam().infinite);
        world.setBuildTable(content::buildTable());
        world.loadSceneNow(SceneIndex::Gameplay);
        world.frames(1);
        VX_GamePlayHandler::Instacne->StartGameplay();
        world.advance(1.0);
    }
    ~RunTutorial() override { Input::reset(); }
};

TEST_P(RunTutorial, AFirstRunShowsTheTextOfItsModeUntilOkClosesItForGood) {
    auto* panel = world.find("GameplayCanvas/Tutorial", true);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->activeInHierarchy()) << "a first run shows the tutorial";
    auto* text = world.find("GameplayCanvas/Tutorial/TutorialText", true)->getComponent<Text>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, GetParam().text);

    world.find("GameplayCanvas/Tutorial/TutorialClose", true)->getComponent<Button>()->click();
    world.frames(1);
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_EQ(Prefs::getInt("GLYPE"), 50);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RunTutorial,
    ::testing::Values(TutorialCase{"Level", 0, "Destroy every enemy car to win the level"},
                      TutorialCase{"Infinity", 1, "Destroy as many enemy cars as you can"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
