// The run's controller: where the car spawns, how slow it may go, the win and lose jingles and the
// driving soundtrack.
#include "content/StoreLinks.h"
#include "content/scenes/gameplay/GameplayParts.h"
#include "content/sound/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "game/gameplay/VX_GamePlayHandler.h"

namespace content::gameplay {
namespace {
constexpr float kMinimumSpeed = 20.f;
constexpr float kMusicVolume = 0.5f;
} // namespace

VX_GamePlayHandler& buildController(engine::Transform& spawnPoint, engine::GameObject& camera) {
    auto& go = engine::createObject("VX_GamePlayHandler");
    auto& gp = go.add<VX_GamePlayHandler>();
    gp.spawnLocation = &spawnPoint;
    gp.minimumSpeed = kMinimumSpeed;
    gp.cam = &camera;
    gp.promoLinks = links::kSiblingGames;

    auto& jingles = engine::createObject("Winlose", &go.transform());
    auto& source = jingles.add<engine::AudioSource>();
    source.playOnAwake = false;
    // The fail panel pauses the run's sound right after the lose jingle starts: the jingle plays on.
    source.ignoreListenerPause = true;
    gp.Winlose = &source;
    gp.win = sound::winJingle();
    gp.lose = sound::loseJingle();

    auto& music = engine::createObject("GameplaySoundtrack", &go.transform()).add<engine::AudioSource>();
    music.clip = sound::gameplayMusic();
    music.loop = true;
    music.volume = kMusicVolume;
    gp.gameplaySoundtrack = &music;
    return gp;
}

} // namespace content::gameplay
