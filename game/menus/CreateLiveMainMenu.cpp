/*
 * Enabling and disabling set the same three things to opposite values: the active state of two
 * objects and the shared ShadowCheck flag. An unset object is skipped.
 */
#include "game/menus/CreateLiveMainMenu.h"

#include "game/menus/VX_MainMenuHandler.h"

namespace {
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* go = o.get()) go->setActive(on);
}
} // namespace

void CreateLiveMainMenu::onEnable() {
    show(Garage, true);
    show(LiveMainMenu, false);
    VX_MainMenuHandler::ShadowCheck = true;
}

void CreateLiveMainMenu::onDisable() {
    show(Garage, false);
    show(LiveMainMenu, true);
    VX_MainMenuHandler::ShadowCheck = false;
}
