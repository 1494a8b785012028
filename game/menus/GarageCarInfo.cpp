/*
 * Refreshes the garage labels, bars and badges every frame from the menu's carIndex, the car list
 * and the saved preferences. Without a menu or a car at that index, everything keeps its last
 * state.
 */
#include "game/menus/GarageCarInfo.h"

#include "engine/prefs/Prefs.h"
#include "game/gameplay/VX_PlayerCars.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/shell/SavedState.h"

#include <cmath>

void GarageCarInfo::update() {
    auto* menu = VX_MainMenuHandler::Instance.get();
    if (!menu) return;
    const int index = menu->carIndex;
    const Cars* car = VX_PlayerCars::instance().car(index);
    if (!car) return;
    if (auto* t = nameLabel.get())
        t->text =
            size_t(index) < carNames.size() ? carNames[size_t(index)] : "CAR " + std::to_string(index + 1);
    if (auto* t = speedLabel.get()) t->text = std::to_string(int(std::lround(car->maxSpeed))) + " KM/H";
    // Speed is scaled to a share of kTopSpeed, so 200 fills 0.8 of the bar; handling and braking
    // go in as they are.
    if (auto* b = speedBar.get()) b->setFillAmount(car->maxSpeed / kTopSpeed);
    if (auto* b = handlingBar.get()) b->setFillAmount(car->maxHandling);
    if (auto* b = brakingBar.get()) b->setFillAmount(car->maxBraking);
    // Ownership is saved under the display object's name, so a car with no created object counts
    // as locked.
    bool owned = false;
    if (size_t(index) < menu->createdCars.size())
        if (auto* shown = menu->createdCars[size_t(index)].get())
            owned = engine::Prefs::getInt(SavedState::ownedKey(shown->name())) == 1;
    if (auto* o = lockedBadge.get()) o->setActive(!owned);
    if (auto* o = ownedBadge.get()) o->setActive(owned);
    if (auto* o = selectedBadge.get())
        o->setActive(owned && engine::Prefs::getInt(SavedState::SelectedPlayerCarIndex) == index);
    // The button is written to only when its state has to change.
    if (auto* b = playButton.get(); b && b->interactable() != owned) b->setInteractable(owned);
}
