/*
 * Runs the cut scene as two real-time routines, both started by next_scene: one waits out the full
 * length, the other brings up the skip button. The timer and Skip both end in playLevel, where
 * leaving_ lets just the first of them go on to load the gameplay scene.
 */
#include "game/shell/sceneshift.h"

#include "engine/prefs/Prefs.h"
#include "game/common/SharedStatics.h"
#include "game/shell/GameManager.h"
#include "game/shell/SavedState.h"
#include "game/shell/SceneIndex.h"

void sceneshift::describe(engine::Operations<sceneshift>& ops) {
    ops.computed("Instance", [](const sceneshift&) { return sceneshift::Instance; });
    ops.operation("next_scene", &sceneshift::next_scene).operation("Skip", &sceneshift::Skip);
}

void sceneshift::start() { Instance = this; }

void sceneshift::next_scene() {
    for (auto& o : objects)
        if (auto* go = o.get()) go->setActive(true);
    if (auto* cam = camera1.get()) cam->setActive(false);
    // Written as the scene begins, so a player who quits halfway still has the key at 1.
    engine::Prefs::setInt(SavedState::CutScene, 1);
    wait_ = startRoutine(waitAndPlay());
    offer_ = startRoutine(offerSkip());
}

engine::Routine sceneshift::waitAndPlay() {
    co_await engine::realtime(kCutSceneSeconds);
    // The routine drops its own id before moving on, so wait_ does not name a wait that is over.
    wait_ = {};
    playLevel();
}

engine::Routine sceneshift::offerSkip() {
    co_await engine::realtime(kSkipAfterSeconds);
    offer_ = {};
    if (leaving_) co_return;
    skippable_ = true;
    if (auto* b = skipButton.get()) b->setActive(true);
}

void sceneshift::Skip() {
    // skippable_ turns true after one second, so a call at 0.5 seconds does nothing.
    if (!skippable_ || leaving_) return;
    if (wait_) stopRoutine(wait_);
    wait_ = {};
    playLevel();
}

void sceneshift::playLevel() {
    if (leaving_) return;
    leaving_ = true;
    if (auto* b = skipButton.get()) b->setActive(false);
    if (auto* gm = GameManager::Instance.get())
        gm->LoadScene(SceneIndex::Gameplay, scenes::kSceneChangeSeconds);
}

namespace {
// Back to their start-of-program values, for tests only.
const game::SharedStatics ksceneshiftStatics{[] { sceneshift::Instance.reset(); }};
} // namespace
