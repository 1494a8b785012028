/*
 * Shows and hides the pause panel in answer to the gameplay controller's pause and resume events,
 * and hands the panel's buttons back to that controller. The buttons do not touch the panel
 * themselves: ResumeGame calls the controller's Paused, and the menu is hidden in onResumed. The
 * panel listens only while the component is enabled.
 */
#include "game/gameplay/VX_OptionsHandler.h"

#include "engine/audio/AudioListener.h"
#include "game/ads/AdsManager.h"
#include "game/common/SharedStatics.h"
#include "game/gameplay/VX_GamePlayHandler.h"

void VX_OptionsHandler::describe(engine::Operations<VX_OptionsHandler>& ops) {
    using O = VX_OptionsHandler;
    ops.computed("Instance", [](const O&) { return O::Instance; });
    ops.operation("ResumeGame", &O::ResumeGame)
        .operation("RestartGame", &O::RestartGame)
        .operation("MainMenu", &O::MainMenu);
}

void VX_OptionsHandler::start() { Instance = this; }

void VX_OptionsHandler::onEnable() {
    pausedToken_ = VX_GamePlayHandler::OnPaused.subscribe([this] { onPaused(); });
    resumedToken_ = VX_GamePlayHandler::OnResumed.subscribe([this] { onResumed(); });
}

void VX_OptionsHandler::onDisable() {
    // The subscribed lambdas hold a bare pointer to this component, so they must be removed by
    // their tokens before it goes away; otherwise a later event would call into a dead object.
    VX_GamePlayHandler::OnPaused.unsubscribe(pausedToken_);
    VX_GamePlayHandler::OnResumed.unsubscribe(resumedToken_);
}

void VX_OptionsHandler::onPaused() {
    // Without a controller the banners are swapped as in a normal run.
    auto* gp = VX_GamePlayHandler::Instance.get();
    // Over the level-complete panel the banners belong to that panel.
    if (!gp || !gp->LevelComplete) {
        auto& ads = AdsManager::Instance();
        ads.HideBanner();
        ads.ShowBannerRectangle();
    }
    if (auto* o = pausedMenu.get()) o->setActive(true);
    if (auto* o = pausedButtons.get()) o->setActive(true);
    engine::AudioListener::setPause(true);
}

void VX_OptionsHandler::onResumed() {
    AdsManager::Instance().HideBannerRectangle();
    if (auto* o = pausedMenu.get()) o->setActive(false);
    if (auto* o = pausedButtons.get()) o->setActive(false);
    engine::AudioListener::setPause(false);
}

void VX_OptionsHandler::ResumeGame() {
    if (auto* gp = VX_GamePlayHandler::Instance.get()) gp->Paused();
}

void VX_OptionsHandler::RestartGame() {
    if (auto* gp = VX_GamePlayHandler::Instance.get()) gp->RestartGame();
}

void VX_OptionsHandler::MainMenu() {
    if (auto* gp = VX_GamePlayHandler::Instance.get()) gp->MainMenu();
}

namespace {
// Back to their start-of-program values, for tests only.
const game::SharedStatics kVX_OptionsHandlerStatics{[] { VX_OptionsHandler::Instance.reset(); }};
} // namespace
