// The garage over the turntable: the car's name and stats, the arrows, buy or select, the cash
// beside the price, and the way out: back to the title screen from the full garage, or on to the
// road (and back to the levels) from the car picker that follows a level pick.
#include "content/scenes/mainmenu/MainMenuParts.h"
#include "content/sound/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "game/menus/GarageCarInfo.h"
#include "game/menus/GarageOrbitCamera.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/shell/SceneIndex.h"

namespace content::mainmenu {
namespace {
const engine::Color kBar{0.95f, 0.62f, 0.10f, 1.f};
const engine::Color kOwned{0.22f, 0.72f, 0.32f, 0.95f};
const engine::Color kLocked{0.55f, 0.12f, 0.10f, 0.95f};
constexpr float kOrbitDistance = 7.5f, kOrbitHeight = 0.9f, kOrbitYaw = 215.f, kOrbitPitch = 12.f;

engine::Image& statRow(engine::Transform& card, const std::string& name, const std::string& title, float y) {
    ui::label(card, name + "Title", title, {0.f, 1.f}, {120, y}, {200, 28}, 22,
              engine::TextAnchor::MiddleLeft, kDim);
    return ui::fillBar(card, name, {0.f, 1.f}, {200, y - 24}, {360, 14}, kBar);
}

engine::GameObject& badge(engine::Transform& parent, const std::string& name, const std::string& text,
                          engine::Color colour, float x) {
    auto& b = ui::panel(parent, name, {0.5f, 0.f}, {x, 235}, {200, 40}, colour);
    b.raycastTarget = false;
    ui::label(b.gameObject().transform(), "Text", text, {0.5f, 0.5f}, {0, 0}, {200, 40}, 22).fontStyle =
        engine::FontStyle::Bold;
    return b.gameObject();
}

// A click beside the arrows rather than on them: the last car hides its arrow mid-click.
engine::AudioSource& clickSound(engine::Transform& panel, const std::string& name) {
    auto& source = engine::createObject(name, &panel).add<engine::AudioSource>();
    source.clip = sound::buttonClick();
    source.playOnAwake = false;
    return source;
}
} // namespace

GarageOrbitCamera& buildGaragePanel(engine::Transform& root, VX_MainMenuHandler& menu,
                                    const Showroom& showroom) {
    using ui::Palette;
    auto& panel = ui::stretched(root, "GaragePanel");
    auto& p = panel.transform();

    // Dragging anywhere the buttons are not swings the camera round the car.
    auto& area = ui::stretched(p, "OrbitArea");
    area.add<engine::Image>().color = {0, 0, 0, 0};
    auto& orbit = area.add<GarageOrbitCamera>();
    orbit.target = showroom.turntable;
    orbit.cameraRig = &showroom.garageCamera->transform();
    orbit.distance = kOrbitDistance;
    orbit.height = kOrbitHeight;
    orbit.yaw = kOrbitYaw;
    orbit.pitch = kOrbitPitch;

    ui::label(p, "Heading", "GARAGE", {0.5f, 1.f}, {0, -130}, {260, 70}, 50).fontStyle =
        engine::FontStyle::Bold;

    // The car's card at the left.
    auto& card = ui::panel(p, "CarCard", {0.f, 1.f}, {230, -275}, {400, 200}, kCard);
    auto& c = card.gameObject().transform();
    auto& info = card.gameObject().add<GarageCarInfo>();
    for (const char* name : kCarNames)
        info.carNames.push_back(name);
    info.nameLabel =
        &ui::label(c, "CarName", "", {0.f, 1.f}, {200, -32}, {360, 46}, 34, engine::TextAnchor::MiddleLeft);
    info.nameLabel->fontStyle = engine::FontStyle::Bold;
    info.speedLabel = &ui::label(c, "TopSpeed", "", {1.f, 1.f}, {-100, -72}, {160, 28}, 22,
                                 engine::TextAnchor::MiddleRight, kGold);
    info.speedBar = &statRow(c, "SpeedBar", "TOP SPEED", -72);
    info.handlingBar = &statRow(c, "HandlingBar", "HANDLING", -118);
    info.brakingBar = &statRow(c, "BrakingBar", "BRAKING", -164);
    info.ownedBadge = &badge(p, "OwnedBadge", "OWNED", kOwned, -115);
    info.lockedBadge = &badge(p, "LockedBadge", "LOCKED", kLocked, -115);
    info.selectedBadge = &badge(p, "SelectedBadge", "SELECTED", kOwned, 115);

    // Browsing: big arrows at both sides of the turntable, each with its click.
    auto& next = ui::button(p, "NextCar", ">", {1.f, 0.5f}, {-90, -90}, {120, 140}, Palette::buttonDark, 64);
    next.bindClick(clickSound(p, "NextCarSound"), "Play").bindClick(menu, "PositiveCarIndex");
    menu.Poistive = &next.gameObject();
    auto& previous =
        ui::button(p, "PreviousCar", "<", {0.f, 0.5f}, {90, -90}, {120, 140}, Palette::buttonDark, 64);
    previous.bindClick(clickSound(p, "PreviousCarSound"), "Play").bindClick(menu, "NegativeCarIndex");
    menu.Negetive = &previous.gameObject();

    // Buy (price first, so the button's first label is the price) or select, under the car.
    auto& buy = ui::button(p, "BuyButton", "", {0.5f, 0.f}, {0, 150}, {320, 104}, kGreen);
    ui::label(buy.gameObject().transform(), "Price", "", {0.5f, 0.f}, {0, 30}, {300, 44}, 36).fontStyle =
        engine::FontStyle::Bold;
    ui::label(buy.gameObject().transform(), "Caption", "BUY", {0.5f, 1.f}, {0, -26}, {300, 36}, 28);
    buy.bindClick(menu, "BuyCar");
    menu.buyCarButton = &buy.gameObject();
    auto& select =
        ui::button(p, "SelectButton", "SELECT", {0.5f, 0.f}, {0, 150}, {320, 104}, Palette::button, 38);
    select.bindClick(menu, "SelectCar");
    menu.selectCarButton = &select.gameObject();
    auto& cashPill = ui::panel(p, "CashLine", {0.5f, 0.f}, {0, 62}, {320, 44}, kCard);
    cashPill.raycastTarget = false;
    auto& pill = cashPill.gameObject().transform();
    ui::label(pill, "CashCaption", "YOUR CASH", {0.5f, 0.5f}, {-85, 0}, {160, 40}, 22,
              engine::TextAnchor::MiddleRight, kDim);
    auto& cashLine = ui::label(pill, "CashText1", "0", {0.5f, 0.5f}, {90, 0}, {150, 40}, 26,
                               engine::TextAnchor::MiddleLeft, kGold);
    cashLine.fontStyle = engine::FontStyle::Bold;
    menu.CashText1 = &cashLine;

    // Leaving: back to the title screen, or on to the road and back to the levels.
    auto& toMenu =
        ui::button(p, "BackToMenu", "BACK", {0.f, 0.f}, {120, 56}, {200, 76}, Palette::buttonDark, 28);
    flips(toMenu, menu, {kGaragePanel, kGarageView, kMainPanel});
    auto& toLevels =
        ui::button(p, "BackToLevels", "BACK", {0.f, 0.f}, {120, 56}, {200, 76}, Palette::buttonDark, 28);
    flips(toLevels, menu, {kGaragePanel, kGarageView, kLevelPanel});
    auto& play =
        ui::button(p, "GaragePlayButton", "PLAY", {1.f, 0.f}, {-180, 80}, {300, 112}, Palette::button, 48);
    caption(play).fontStyle = engine::FontStyle::Bold;
    play.bindClick(menu, "SelectScene", int(SceneIndex::Gameplay));
    info.playButton = &play;

    panel.setActive(false);
    return orbit;
}

void wireGarageLists(engine::Transform& root, VX_MainMenuHandler& menu) {
    auto obj = [&root](const char* path) {
        return engine::Ref<engine::GameObject>(&root.find(path)->gameObject());
    };
    auto* view = engine::World::current().find(kGarageView, true);
    const engine::Ref<engine::GameObject> garageView(view);
    const auto main = obj("MainPanel"), mode = obj("ModePanel"), levels = obj("LevelPanel"),
               garage = obj("GaragePanel");
    const auto toMenu = obj("GaragePanel/BackToMenu"), toLevels = obj("GaragePanel/BackToLevels"),
               play = obj("GaragePanel/GaragePlayButton");
    menu.garageOn = {garage, garageView, toMenu};
    menu.Garageoff = {main, mode, levels, toLevels, play};
    menu.garagesimpleOn = {garage, garageView, toLevels, play};
    menu.garagesimpleOff = {main, mode, levels, toMenu};
    menu.LevelSelectionOpen = menu.garagesimpleOn;
    menu.LevelSelectionClose = menu.garagesimpleOff;
}

} // namespace content::mainmenu
