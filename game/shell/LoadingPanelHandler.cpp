/*
 * Fills the loading bar by elapsed time, not by how far the scene load has come. StartLoading
 * stores the duration and starts LoadingRoutine, which reads it again each frame and passes every
 * amount through setFill, so fill() and the image agree.
 */
#include "game/shell/LoadingPanelHandler.h"

#include "engine/prefs/Prefs.h"
#include "engine/services/Application.h"
#include "game/common/SharedStatics.h"
#include "game/shell/SavedState.h"

using engine::Prefs;

void LoadingPanelHandler::describe(engine::Operations<LoadingPanelHandler>& ops) {
    ops.computed("Instance", [](const LoadingPanelHandler&) {
        return engine::Ref<LoadingPanelHandler>(LoadingPanelHandler::Instance.get());
    });
    ops.operation("StartLoading", &LoadingPanelHandler::StartLoading)
        .operation("OpenSiblingApp1", &LoadingPanelHandler::OpenSiblingApp1)
        .operation("OpenSiblingApp2", &LoadingPanelHandler::OpenSiblingApp2);
}

void LoadingPanelHandler::awake() {
    // The first load after the intro shows the cut-scene picture, once.
    if (Prefs::getInt(SavedState::Currentlevel) == 1 && Prefs::getInt(SavedState::CutScene) == 1) {
        if (auto* pic = cutsceneloading.get()) pic->setActive(true);
        // Moving from 1 to 2 makes the condition fail on later loads, even when no picture was set
        // to show.
        Prefs::setInt(SavedState::CutScene, 2);
    }
}

void LoadingPanelHandler::StartLoading(float Seconds) {
    time = Seconds;
    startRoutine(LoadingRoutine());
}

engine::Routine LoadingPanelHandler::LoadingRoutine() {
    setFill(0.f);
    float t = 0.f;
    while (t <= 1.f) {
        setFill(t);
        // Repeated each frame, so a slowed or stopped time scale left by the previous scene does
        // not last through the loading.
        engine::Time::setTimeScale(1.f);
        // A zero or negative duration fills the bar at once instead of dividing by it.
        if (time <= 0.f) break;
        // Adds this frame's share of the duration: with time 2 and frames of 0.5 seconds, t goes
        // 0, 0.25, 0.5, 0.75, 1, and 1.25 ends the loop. The bar is set before the addition, so it
        // gets no amount above 1.
        t += engine::Time::smoothDeltaTime() / time;
        co_await engine::nextFrame();
    }
    // The break above leaves the bar at 0, so the full amount is set here.
    if (time <= 0.f) setFill(1.f);
}

void LoadingPanelHandler::setFill(float amount) {
    fill_ = amount;
    if (auto* bar = loadingImageFilled.get()) bar->setFillAmount(amount);
}

void LoadingPanelHandler::OpenSiblingApp1() { engine::Application::openURL(siblingAppLink1); }
void LoadingPanelHandler::OpenSiblingApp2() { engine::Application::openURL(siblingAppLink2); }

namespace {
// Back to their start-of-program values, for tests only.
const game::SharedStatics kLoadingPanelHandlerStatics{[] { LoadingPanelHandler::Instance.reset(); }};
} // namespace
