// The garage half of the main menu controller: browsing the car list, buying a car for cash and
// picking the car for the next play.
#include "engine/prefs/Prefs.h"
#include "game/gameplay/VX_PlayerCars.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/shell/NumberFormat.h"
#include "game/shell/SavedState.h"

using engine::Prefs;

namespace {
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* go = o.get()) go->setActive(on);
}
void showAll(const VX_MainMenuHandler::Objects& list, bool on) {
    for (const auto& o : list)
        show(o, on);
}
} // namespace

// Creates nothing: it shows the car at carIndex, hides the others and matches the buy and select
// buttons to its ownership. carIndex addresses both createdCars and the VX_PlayerCars list, so the
// two must keep the same order. With an index outside createdCars or an empty slot, the buttons
// stay as they are.
void VX_MainMenuHandler::SpawnCar() {
    auto* shown = carIndex >= 0 && size_t(carIndex) < createdCars.size() ? createdCars[size_t(carIndex)].get()
                                                                         : nullptr;
    if (shown) {
        // Ownership is saved under the object's name, so renaming a car object loses track of its
        // purchase.
        const std::string key = SavedState::ownedKey(shown->name());
        // Free and starter cars become owned the first time they are shown.
        if (const Cars* car = VX_PlayerCars::instance().car(carIndex);
            car && (car->price <= 0 || car->unlocked))
            Prefs::setInt(key, 1);
        auto* priceLabel = buyCarButton ? buyCarButton->getComponentInChildren<engine::Text>(true) : nullptr;
        if (Prefs::getInt(key) == 1) {
            if (priceLabel) priceLabel->text.clear();
            show(buyCarButton, false);
            show(selectCarButton, true);
        } else {
            show(selectCarButton, false);
            show(buyCarButton, true);
            const Cars* car = VX_PlayerCars::instance().car(carIndex);
            if (priceLabel) priceLabel->text = game::formatN0(car ? car->price : 0);
        }
    }
    for (size_t i = 0; i < createdCars.size(); ++i)
        show(createdCars[i], int(i) == carIndex);
}

// The checks come before any write, so a refused purchase changes nothing. With 5000 cash and a
// price of 3000, 3000 is taken, the key is set to 1, and SpawnCar swaps the buy button for the
// select button.
void VX_MainMenuHandler::BuyCar() {
    const Cars* car = VX_PlayerCars::instance().car(carIndex);
    auto* shown = carIndex >= 0 && size_t(carIndex) < createdCars.size() ? createdCars[size_t(carIndex)].get()
                                                                         : nullptr;
    if (!car || !shown) return;
    const std::string key = SavedState::ownedKey(shown->name());
    // An owned car is never paid for twice.
    if (Prefs::getInt(key) == 1) return;
    const int cash = Prefs::getInt(SavedState::Currency);
    if (cash < car->price) return;
    SavedState::addInt(SavedState::Currency, -std::max(car->price, 0)); // 0 or less is free
    Prefs::setInt(key, 1);
    SpawnCar();
}

bool VX_MainMenuHandler::shownCarOwned() const {
    auto* shown = carIndex >= 0 && size_t(carIndex) < createdCars.size() ? createdCars[size_t(carIndex)].get()
                                                                          : nullptr;
    return shown && Prefs::getInt(SavedState::ownedKey(shown->name())) == 1;
}

// Ownership is not tested here; SpawnCar hides the select button for unowned cars, and SelectScene
// tests ownership before calling.
void VX_MainMenuHandler::SelectCar() { Prefs::setInt(SavedState::SelectedPlayerCarIndex, carIndex); }

// With 5 cars, 3 becomes 4 and hides Poistive, while 4 wraps to 0.
void VX_MainMenuHandler::PositiveCarIndex() {
    const int count = int(createdCars.size());
    if (++carIndex >= count) carIndex = 0;
    show(Negetive, true);
    if (carIndex == count - 1) show(Poistive, false);
    SpawnCar();
}

// With 5 cars, 1 becomes 0 and hides Negetive, while 0 wraps to 4. An empty list gives -1, which
// SpawnCar's range check treats as no car.
void VX_MainMenuHandler::NegativeCarIndex() {
    const int count = int(createdCars.size());
    if (--carIndex < 0) carIndex = count - 1;
    if (carIndex == 0) show(Negetive, false);
    show(Poistive, true);
    SpawnCar();
}

// Hiding comes first, so an object in both lists ends up shown.
void VX_MainMenuHandler::MoveToGarage() {
    showAll(Garageoff, false);
    showAll(garageOn, true);
}

void VX_MainMenuHandler::MoveTosimpleGarage() {
    showAll(garagesimpleOff, false);
    showAll(garagesimpleOn, true);
}
