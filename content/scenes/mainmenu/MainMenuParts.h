#pragma once
// The parts of the main menu scene, one file each; Assembly.cpp builds them in order and hands
// each the menu controller to bind its buttons to and fill its fields.
//
// The screens: the title screen (MainPanel), mode selection (ModePanel), the level pages
// (LevelPanel), the garage (GaragePanel) over the turntable, and the settings, privacy, rate-us
// and daily-reward panels over everything. The cash bar at the top stays on every screen.
#include "content/ui/UiBuild.h"
#include "engine/core/Engine.h"

#include <initializer_list>
#include <string>

class VX_MainMenuHandler;
class GarageOrbitCamera;

namespace content::mainmenu {

// Canvas units of the menu: at least 1280x720 on any screen, the extra room between the edges.
inline constexpr int kMenuSort = 0;
inline constexpr int kBarSort = 1;
inline constexpr int kModalSort = 2;
inline constexpr int kPrivacySort = 4;

inline const engine::Color kBackdrop{0.f, 0.f, 0.f, 0.55f};
// Opaque: the boxes carry text, and the title or a hint behind a see-through box reads through it.
inline const engine::Color kCard{0.08f, 0.10f, 0.14f, 1.f};
inline const engine::Color kGold{1.f, 0.82f, 0.25f, 1.f};
inline const engine::Color kGreen{0.22f, 0.72f, 0.32f, 1.f};
inline const engine::Color kRed{0.80f, 0.20f, 0.18f, 1.f};
inline const engine::Color kDim{0.75f, 0.78f, 0.85f, 1.f};

// The garage's names of the eight cars of the car list.
inline constexpr const char* kCarNames[8] = {"CITY CRUISER", "DUNE PICKUP",  "YELLOW FANG", "RANGER SUV",
                                             "BLAZE MUSCLE", "NIGHT HAULER", "INTERCEPTOR", "VIOLET VIPER"};

// A canvas of at least 1280x720 units on any screen (720 high on a wide one, 1280 wide on a tall one).
engine::Canvas& menuCanvas(const std::string& name, int sortOrder);
// A full-screen dark veil that takes the taps behind a panel.
engine::Image& veil(engine::Transform& parent);
// A panel over the screens on its own canvas, hidden until opened: the veil, the box (returned)
// and its title.
engine::Transform& modal(const std::string& name, engine::Vector2 size, const std::string& title);
// The button's text label (its "Text" child).
engine::Text& caption(engine::Button& b);
// A tap on `b` flips each screen named by its object path between shown and hidden: going from
// one screen to another flips both.
void flips(engine::Button& b, VX_MainMenuHandler& menu, std::initializer_list<const char*> paths);
// Paths of the screens.
inline constexpr const char* kMainPanel = "MenuCanvas/MainPanel";
inline constexpr const char* kModePanel = "MenuCanvas/ModePanel";
inline constexpr const char* kLevelPanel = "MenuCanvas/LevelPanel";
inline constexpr const char* kGaragePanel = "MenuCanvas/GaragePanel";
inline constexpr const char* kGarageView = "GarageView";

// Showroom.cpp: the road, the turntable with the eight garage cars, the live menu camera and the
// garage camera; fills the controller's car list.
struct Showroom {
    engine::GameObject* menuCamera;
    engine::GameObject* garageCamera;
    engine::Transform* turntable; // the platform the garage camera circles
};
Showroom buildShowroom(VX_MainMenuHandler& menu);
// CashBar.cpp: the cash, free cash, daily reward and settings at the top of every screen.
void buildCashBar(VX_MainMenuHandler& menu);
// MainPanel.cpp: the title screen with play, garage, the locked-car showcase and the links.
engine::GameObject& buildMainPanel(engine::Transform& root, VX_MainMenuHandler& menu,
                                   GarageOrbitCamera& orbit);
// ModePanel.cpp: level mode or infinity mode (unlocked by a video).
engine::GameObject& buildModePanel(engine::Transform& root, VX_MainMenuHandler& menu);
// LevelPanel.cpp: sixty level buttons on pages that swipe.
engine::GameObject& buildLevelPanel(engine::Transform& root, VX_MainMenuHandler& menu);
// GaragePanel.cpp: browse, buy and choose a car; its play and back buttons; the drag that swings
// the garage camera (returned) round the turntable.
GarageOrbitCamera& buildGaragePanel(engine::Transform& root, VX_MainMenuHandler& menu,
                                    const Showroom& showroom);
// GaragePanel.cpp: which screens the full garage, the car picker before a run, and a level pick
// switch on and off.
void wireGarageLists(engine::Transform& root, VX_MainMenuHandler& menu);
// Panels.cpp: rate us and the daily reward, over the screens.
void buildModalPanels(VX_MainMenuHandler& menu);
// SettingsPanel.cpp: music, sound and steering with their ticks, the volume sliders that show
// while music or sound is on, and the sound switch over the menu's effect sounds.
void buildSettingsPanel(VX_MainMenuHandler& menu);
// DailyRewardClock.cpp: the date store, the daily button's countdown and the claim.
void buildDailyRewardClock();
// Tutorials.cpp: the one-time hints of the title screen, mode choice, level pages and garage.
void buildTutorialHints();
// PrivacyPanel.cpp: the first-run consent over everything.
void buildPrivacyPanel(VX_MainMenuHandler& menu);

} // namespace content::mainmenu
