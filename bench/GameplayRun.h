#pragma once
// The gameplay scene as every game-frame benchmark starts it: real assets, a fresh in-memory save
// on the given level, a fixed seed and a 60 Hz virtual clock.
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Prefs.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/shell/SavedState.h"
#include "game/shell/SceneIndex.h"
#include "game/world/ChangeSky.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace bench {

inline void loadGameplay(engine::World& world, int level, uint64_t seed = 5) {
    engine::Resources::clear();
    engine::Resources::setRoot(HG_ASSET_DIR);
    engine::Prefs::openInMemory();
    engine::Prefs::setInt(SavedState::Currentlevel, level);
    engine::Random::seed(seed);
    world.useVirtualClock(1.0 / 60.0);
    world.setBuildTable(content::buildTable());
    world.loadSceneNow(SceneIndex::Gameplay);
}

// Starts the run as the loading screen does once the scene has run its first frame: the theme
// switcher registers itself in that frame, and a run started before it keeps all four themes.
// A figure taken on a scene the game never shows would be worthless, so the bench stops instead.
inline void startGameplay(engine::World& world) {
    world.frames(1);
    auto* gp = VX_GamePlayHandler::Instance.get();
    if (!gp || !ChangeSky::Instance.get()) {
        std::fputs("bench: the gameplay scene has no run controller or theme switcher\n", stderr);
        std::abort();
    }
    gp->StartGameplay();
}

} // namespace bench
