/*
 * Works on the flags of the shared InformationPanel: start picks one raised flag, and the matching
 * Show method clears it and leaves only that message's object active. Close unloads the overlay
 * scene and clears IsOpened. The panel's own update watches the same flags and opens the scene
 * again while one of them is set.
 */
#include "game/menus/InformationDetails.h"

#include "game/common/SharedStatics.h"
#include "game/menus/InformationPanel.h"
#include "game/shell/SceneIndex.h"

void InformationDetails::describe(engine::Operations<InformationDetails>& ops) {
    using D = InformationDetails;
    ops.computed("Instance", [](const D&) { return D::Instance; });
    ops.operation("ShowSuccess", &D::ShowSuccess)
        .operation("watchVideoInfinite", &D::watchVideoInfinite)
        .operation("ShowNotEnoughMoney", &D::ShowNotEnoughMoney)
        .operation("ShowNoInternet", &D::ShowNoInternet)
        .operation("Close", &D::Close);
}

void InformationDetails::start() {
    // Set before the panel check, so the instance can be reached even when there is no message to
    // show.
    Instance = this;
    auto* panel = InformationPanel::Instance.get();
    if (!panel) return;
    // One message per opening; the others wait for the next.
    if (panel->SuccessS)
        ShowSuccess();
    else if (panel->WatchV)
        watchVideoInfinite();
    else if (panel->NotEnoughMoneyS)
        ShowNotEnoughMoney();
    else if (panel->NoInternetS)
        ShowNoInternet();
}

void InformationDetails::showOnly(engine::GameObject* shown) {
    // With a null argument no object matches, so all the messages that are set get hidden.
    for (auto* go : {PSuccess.get(), infinite.get(), notEnoughMoney.get(), noInternet.get()})
        if (go) go->setActive(go == shown);
}

void InformationDetails::ShowSuccess() {
    // The flag is cleared on showing, not on closing; left set, it would make the panel open the
    // overlay again for the same message.
    if (auto* panel = InformationPanel::Instance.get()) panel->SuccessS = false;
    showOnly(PSuccess.get());
}

void InformationDetails::watchVideoInfinite() {
    if (auto* panel = InformationPanel::Instance.get()) panel->WatchV = false;
    showOnly(infinite.get());
}

void InformationDetails::ShowNotEnoughMoney() {
    if (auto* panel = InformationPanel::Instance.get()) panel->NotEnoughMoneyS = false;
    showOnly(notEnoughMoney.get());
}

void InformationDetails::ShowNoInternet() {
    if (auto* panel = InformationPanel::Instance.get()) panel->NoInternetS = false;
    showOnly(noInternet.get());
}

void InformationDetails::Close() {
    auto& world = engine::World::current();
    // A second tap while the overlay is going finds it already unloading.
    if (!closing_ && world.isSceneLoaded(SceneIndex::InformationPanel)) {
        closing_ = true;
        world.unloadSceneAsync(SceneIndex::InformationPanel);
    }
    // Cleared even when the unload was already under way, because a panel that still counts as
    // open loads the overlay again once it has gone.
    if (auto* panel = InformationPanel::Instance.get()) panel->IsOpened = false;
}

namespace {
// Back to their start-of-program values, for tests only.
const game::SharedStatics kInformationDetailsStatics{[] { InformationDetails::Instance.reset(); }};
} // namespace
