// The real gameplay scene at the player's death: the fail panel pauses the run's sound, and the
// lose jingle, started just before, is heard to its end over the paused run.
#include "content/Scenes.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Prefs.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

bool heard(const AudioClipPtr& clip) {
    for (const Voice& v : World::current().system<AudioSystem>().voices())
        if (v.clip == clip) return true;
    return false;
}

TEST(LoseJingle, PlaysToItsEndOverTheFailPanelsPause) {
    TestWorld world;
    Prefs::openInMemory();
    AudioListener::setPause(false);
    Resources::setRoot(HG_SOURCE_DIR "/assets");
    world.setBuildTable(content::buildTable());
    world.loadSceneNow(SceneIndex::Gameplay);
    world.frames(1);
    auto& gp = *VX_GamePlayHandler::Instacne;
    gp.StartGameplay();
    world.advance(6); // past the count-in
    const AudioClipPtr lose = gp.lose;
    ASSERT_TRUE(lose);
    const AudioSource* music = gp.gameplaySoundtrack.get();
    ASSERT_TRUE(music && music->isPlaying());

    VX_PlayerHandler::Instance->HPZero();
    world.frames(2);
    EXPECT_TRUE(AudioListener::pause()) << "the fail panel pauses the run's sound";
    EXPECT_FALSE(heard(music->clip)) << "the soundtrack is paused";
    EXPECT_TRUE(heard(lose));

    world.advance(lose->length() - 0.2);
    EXPECT_TRUE(heard(lose)) << "still sounding near its end";
    world.advance(0.4);
    EXPECT_FALSE(heard(lose)) << "and over once played out";
    AudioListener::setPause(false);
}

} // namespace
