#pragma once
// The gameplay scene as every game-frame benchmark starts it: real assets, a fresh in-memory save
// on the given level, a fixed seed and a 60 Hz virtual clock.
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Prefs.h"
#include "game/shell/SavedState.h"
#include "game/shell/SceneIndex.h"

namespace bench {

inline void loadGameplay(engine::World& world, int level) {
    engine::Resources::clear();
    engine::Resources::setRoot(HG_ASSET_DIR);
    engine::Prefs::openInMemory();
    engine::Prefs::setInt(SavedState::Currentlevel, level);
    engine::Random::seed(5);
    world.useVirtualClock(1.0 / 60.0);
    world.setBuildTable(content::buildTable());
    world.loadSceneNow(SceneIndex::Gameplay);
}

} // namespace bench
