/*
 * Runs one routine from start() that waits, enables the camera and the object beside it, then
 * destroys its own object.
 */
#include "game/presentation/CamAni.h"

#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "game/shell/SavedState.h"

void CamAni::start() { startRoutine(switchCamera()); }

engine::Routine CamAni::switchCamera() {
    const bool intro = engine::Prefs::getInt(SavedState::Currentlevel) != kNoIntroLevel;
    co_await engine::seconds(intro ? kIntroSeconds : 0.f);
    if (auto* go = camenable.get())
        if (auto* cam = go->getComponent<engine::Camera>()) cam->setEnabled(true);
    if (auto* go = enablekro.get()) go->setActive(true);
    // Comes last, because the routine runs on the object it destroys.
    engine::destroy(&gameObject());
}
