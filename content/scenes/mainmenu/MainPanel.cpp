// The title screen: play, the garage, a showcase of the cars still to buy, and the links.
#include "content/StoreLinks.h"
#include "content/scenes/mainmenu/MainMenuParts.h"
#include "game/gameplay/VX_PlayerCars.h"
#include "game/menus/CarsLockUnlocked.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/shell/NumberFormat.h"
#include "game/shell/Product.h"

namespace content::mainmenu {
namespace {
const engine::Color kTitleShadow{0.f, 0.f, 0.f, 0.45f};
const engine::Color kNewCar{0.95f, 0.30f, 0.20f, 1.f};

// One card per car of the showcase: "NEW CAR", its name and price; a tap opens the garage.
engine::GameObject& showcaseCard(engine::Transform& parent, VX_MainMenuHandler& menu, int car) {
    const std::string number = std::to_string(car);
    auto& card = ui::button(parent, "Car" + number, "", {0.5f, 0.5f}, {0, 0}, {300, 150}, kCard);
    card.bindClick(menu, "MoveToGarage");
    auto& t = card.gameObject().transform();
    ui::label(t, "NewCar", "NEW CAR", {0.5f, 1.f}, {0, -24}, {280, 34}, 24, engine::TextAnchor::MiddleCenter,
              kNewCar)
        .fontStyle = engine::FontStyle::Bold;
    ui::label(t, "Name", kCarNames[car - 1], {0.5f, 0.5f}, {0, 4}, {290, 44}, 30).fontStyle =
        engine::FontStyle::Bold;
    const Cars* record = VX_PlayerCars::instance().car(car - 1);
    ui::label(t, "Price", "$ " + game::formatN0(record ? record->price : 0), {0.5f, 0.f}, {0, 30}, {280, 36},
              28, engine::TextAnchor::MiddleCenter, kGold);
    card.gameObject().setActive(false);
    return card.gameObject();
}
} // namespace

engine::GameObject& buildMainPanel(engine::Transform& root, VX_MainMenuHandler& menu,
                                   GarageOrbitCamera& orbit) {
    using ui::Palette;
    auto& panel = ui::stretched(root, "MainPanel");
    auto& p = panel.transform();
    ui::label(p, "TitleShadow", product::titleCaps(), {0.5f, 1.f}, {4, -164}, {1000, 110}, 80,
              engine::TextAnchor::MiddleCenter, kTitleShadow)
        .fontStyle = engine::FontStyle::Bold;
    ui::label(p, "Title", product::titleCaps(), {0.5f, 1.f}, {0, -160}, {1000, 110}, 80).fontStyle =
        engine::FontStyle::Bold;
    ui::label(p, "Subtitle", "Drive. Shoot. Survive.", {0.5f, 1.f}, {0, -228}, {900, 46}, 30);

    // PLAY and GARAGE hang a quarter of the way up: on a 16:9 screen just above the links, on a
    // tall one below the showroom instead of at the foot of an empty sky.
    auto& play = ui::button(p, "PlayButton", "PLAY", {0.5f, 0.25f}, {0, 70}, {380, 112}, Palette::button, 48);
    caption(play).fontStyle = engine::FontStyle::Bold;
    flips(play, menu, {kMainPanel, kModePanel});
    ui::button(p, "GarageButton", "GARAGE", {0.5f, 0.25f}, {0, -50}, {300, 88}, Palette::buttonDark, 34)
        .bindClick(menu, "MoveToGarage");

    // The cars still to buy, one every few seconds, at the left.
    auto& showcase = ui::element(p, "LockedCars", {0.f, 0.5f}, {190, -10}, {300, 150});
    showcase.setActive(false);
    auto& locked = showcase.add<CarsLockUnlocked>();
    engine::Ref<engine::GameObject>* slots[] = {&locked.Car3, &locked.Car4, &locked.Car5,
                                                &locked.Car6, &locked.Car7, &locked.Car8};
    for (int car = 3; car <= 8; ++car)
        *slots[car - 3] = &showcaseCard(showcase.transform(), menu, car);
    locked.OrbitCam = &orbit;
    showcase.setActive(true);

    // The links along the bottom, clear of the banner in the middle.
    auto& links = ui::element(p, "Links", {0.f, 0.f}, {0, 0}, {0, 0});
    auto& lt = links.transform();
    ui::button(lt, "RateUsButton", "RATE US", {0.f, 0.f}, {120, 56}, {200, 72}, Palette::buttonDark, 24)
        .bindClick(menu, "EnableMenu", std::string("RateUsPanel"));
    ui::button(lt, "MoreGamesButton", "MORE GAMES", {0.f, 0.f}, {340, 56}, {220, 72}, Palette::buttonDark, 24)
        .bindClick(menu, "MoreGames");
    auto& right = ui::element(p, "RightLinks", {1.f, 0.f}, {0, 0}, {0, 0});
    ui::button(right.transform(), "PrivacyButton", "PRIVACY", {0.f, 0.f}, {-340, 56}, {200, 72},
               Palette::buttonDark, 24)
        .bindClick(menu, "Readmore");
    ui::button(right.transform(), "QuitButton", "QUIT", {0.f, 0.f}, {-130, 56}, {180, 72},
               Palette::buttonDark, 24)
        .bindClick(menu, "exit");
    return panel;
}

} // namespace content::mainmenu
