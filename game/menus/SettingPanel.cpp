/*
 * Turns the settings buttons of a run into saved values and redraws the panel from what was saved.
 * Each button handler first passes the change to the game manager, then calls SettingPanels, which
 * reads the preferences back; the order matters, because ticks and music volume come from storage
 * and not from the button pressed. Without a game manager the redraw still happens and shows the
 * old setting.
 */
#include "game/menus/SettingPanel.h"

#include "engine/prefs/Prefs.h"
#include "game/combat/GunHandle2.h"
#include "game/menus/SettingTicks.h"
#include "game/shell/GameManager.h"
#include "game/shell/SavedState.h"

using engine::Prefs;

namespace {
GameManager* gameManager() { return GameManager::Instance.get(); }
} // namespace

void SettingPanel::describe(engine::Operations<SettingPanel>& ops) {
    using S = SettingPanel;
    ops.operation("SettingPanels", &S::SettingPanels)
        .operation("Music_ON", &S::Music_ON)
        .operation("Music_OFF", &S::Music_OFF)
        .operation("Sound_ON", &S::Sound_ON)
        .operation("Sound_OFF", &S::Sound_OFF)
        .operation("Tilt_ON", &S::Tilt_ON)
        .operation("Tilt_OFF", &S::Tilt_OFF);
}

void SettingPanel::start() { SettingPanels(); }

void SettingPanel::SettingPanels() {
    const bool music = Prefs::getInt(SavedState::Music) == 1;
    // Only a stored 1 counts as on; the music source then plays at full volume, otherwise at 0.
    if (auto* bg = BG.get()) bg->volume = music ? 1.f : 0.f;
    showSettingTicks(MusicOnTick, MusicOffTick, VolumeOnTick, VolumeOffTick, ControltiltTick,
                     ControlButtonTick);
}

void SettingPanel::Music_ON() {
    if (auto* gm = gameManager()) gm->Music_ON();
    SettingPanels();
}

void SettingPanel::Music_OFF() {
    if (auto* gm = gameManager()) gm->Music_OFF();
    SettingPanels();
}

void SettingPanel::Sound_ON() {
    if (auto* gm = gameManager()) gm->Sound_ON();
    SettingPanels();
}

void SettingPanel::Sound_OFF() {
    if (auto* gm = gameManager()) gm->Sound_OFF();
    SettingPanels();
}

void SettingPanel::Tilt_ON() {
    if (auto* gm = gameManager()) gm->Tilt_ON();
    // The missile button takes the layout that goes with the steering.
    if (auto* guns = GunHandle2::Instance.get()) guns->tiltON();
    SettingPanels();
}

void SettingPanel::Tilt_OFF() {
    if (auto* gm = gameManager()) gm->Tilt_OFF();
    // GunHandle2 is told separately from the game manager, and is skipped when no instance is
    // registered.
    if (auto* guns = GunHandle2::Instance.get()) guns->tiltOFF();
    SettingPanels();
}
