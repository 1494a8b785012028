#include "game/menus/InformationPanel.h"

#include "game/common/SharedStatics.h"
#include "game/shell/GameManager.h"
#include "game/shell/SceneIndex.h"

void InformationPanel::describe(engine::Operations<InformationPanel>& ops) {
    using P = InformationPanel;
    ops.computed("Instance", [](const P&) { return P::Instance; });
    ops.operation("WatchVideoSucc", &P::WatchVideoSucc)
        .operation("videoF", &P::videoF)
        .operation("Open", &P::Open)
        .operation("NotEnoughMoney", &P::NotEnoughMoney)
        .operation("NoInternet", &P::NoInternet);
}

bool InformationPanel::opened() {
    auto* panel = Instance.get();
    return panel && panel->IsOpened;
}

void InformationPanel::awake() {
    // The copy made with the first menu keeps the role; later menus' copies are ignored.
    if (!GameManager::IsInitialized) Instance = this;
}

void InformationPanel::update() {
    // A message that waited for the overlay to close gets its own opening, and a panel that
    // counts as open gets its overlay back after a scene change took it away.
    if ((messagePending() || IsOpened) && !overlayBusy()) openMessageScene();
}

void InformationPanel::WatchVideoSucc() {
    SuccessS = true;
    openMessageScene();
}

void InformationPanel::videoF() {
    WatchV = true;
    openMessageScene();
}

void InformationPanel::Open() {
    if (IsOpened) return;
    IsOpened = true;
    // Open always comes with the overlay, so the player has the control that clears it.
    openMessageScene();
}

void InformationPanel::NotEnoughMoney() {
    if (IsOpened) return;
    IsOpened = true;
    NotEnoughMoneyS = true;
    openMessageScene();
}

void InformationPanel::NoInternet() {
    if (IsOpened) return;
    IsOpened = true;
    NoInternetS = true;
    openMessageScene();
}

bool InformationPanel::overlayBusy() const {
    if (loading_ && !loading_->isDone()) return true;
    if (engine::World::current().isSceneLoaded(SceneIndex::InformationPanel)) return true;
    // A scene change would take the overlay away with it.
    auto* gm = GameManager::Instance.get();
    return gm && gm->loading();
}

void InformationPanel::openMessageScene() {
    if (overlayBusy()) return;
    loading_ = engine::loadSceneAsync(SceneIndex::InformationPanel, engine::LoadSceneMode::Additive);
}

namespace {
// Back to their start-of-program values, for tests only.
const game::SharedStatics kInformationPanelStatics{[] { InformationPanel::Instance.reset(); }};
} // namespace
