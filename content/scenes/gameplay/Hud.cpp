// The driving HUD: health and the level at the top left, the dashboard with speed and kills at the
// top right, the level-mode labels at the top centre, the pause button; over the controls, the shoot-here
// arrow and the broken-glass flash.
#include "content/scenes/gameplay/GameplayParts.h"
#include "content/ui/UiBuild.h"
#include "engine/services/KeepClearOfAds.h"
#include "engine/vehicle/VehicleDashboard.h"
#include "game/gameplay/CountInDisplay.h"
#include "game/gameplay/DashboardKillCounter.h"
#include "game/gameplay/HudLabels.h"
#include "game/gameplay/VX_GamePlayHandler.h"

namespace content::gameplay {
namespace {
constexpr int kHudSortOrder = 1;
constexpr int kCountInSortOrder = 3; // over the run-start hints, under the pause panel
const engine::Color kCountInColor{1.f, 0.78f, 0.15f, 1.f};
const engine::Vector2 kCountInAt{0, 40};
const engine::Vector2 kCountInSize{400, 136}; // the digits' height at its font size
const engine::Color kGlassTint{0.9f, 0.95f, 1.f, 0.18f};
} // namespace

using ui::hidden;
using ui::Palette;

engine::Transform& buildHud(VX_GamePlayHandler& gp) {
    auto& canvas = ui::canvas("GameplayCanvas", kHudSortOrder);
    // At least the reference screen in both directions, so the corners' columns never close in on
    // each other: a wide phone's extra room goes between the left and right columns, a tall or
    // square screen's between the top and the bottom rows.
    canvas.expand = true;
    // Up from the start: an infinity run never switches it on, and under the loading scene it is
    // hidden anyway. The player's death switches it off.
    gp.gameplayCanvas = &canvas;
    auto& root = canvas.gameObject().transform();

    buildHealthBar(root, gp);

    // The dashboard: the car's speed and the kills of this run.
    auto& dash = ui::panel(root, "Dashboard", {1.f, 1.f}, {-130, -60}, {220, 90});
    auto& dashboard = dash.gameObject().add<engine::VehicleDashboard>();
    dash.gameObject().add<engine::KeepClearOfAds>();
    auto& kills =
        ui::label(dash.gameObject().transform(), "KillText", "0", {0.5f, 0.5f}, {30, 0}, {120, 70}, 44);
    ui::label(dash.gameObject().transform(), "KillLabel", "KILLS", {0.f, 0.5f}, {50, 0}, {90, 40}, 22);
    auto& counter = dash.gameObject().add<DashboardKillCounter>();
    counter.dashboard = &dashboard;
    counter.killText = &kills;

    // The level-mode bar; the wave director puts its two target groups in it.
    auto& enemyBg = ui::panel(root, "EnemyKillBG", {0.5f, 1.f}, {0, -40}, {380, 60});
    gp.Enemy_kill_BG = &enemyBg.gameObject();
    enemyBg.gameObject().add<engine::KeepClearOfAds>();
    gp.showInfinitekill = &hidden(ui::label(root, "InfiniteKills", "", {0.5f, 1.f}, {0, -100}, {300, 40}));
    // The level label on a dark backing, between the health and the cash.
    auto& level = ui::panel(root, "LevelNumber", {0.f, 1.f}, {100, -112}, {180, 36});
    level.raycastTarget = false;
    ui::label(level.gameObject().transform(), "LevelText", "LEVEL ", {0.5f, 0.5f}, {0, 0}, {180, 36}, 26)
        .gameObject()
        .add<ShowLevel>();
    gp.InfiniteLervelno = &level.gameObject();
    gp.InfiniteLervelno->add<engine::KeepClearOfAds>();
    buildHelicopterHud(root, gp);

    auto& pause =
        ui::button(root, "PauseButton", "II", {0.f, 1.f}, {400, -44}, {70, 70}, Palette::buttonDark, 30);
    pause.bindClick(gp, "Paused");
    return root;
}

void buildHudOverlays(engine::Transform& root, VX_GamePlayHandler& gp) {
    // Just over the guns' tops, under the missile button of the button layout.
    auto& arrow = ui::label(root, "Arrow", "v  SHOOT HERE  v", {1.f, 0.f}, {-225, 212}, {310, 44}, 28);
    arrow.raycastTarget = false; // a touch on the hint reaches the gun it points at
    // Its own close control, at the screen's edge, clear of the pause card on a narrow screen: once
    // dismissed the hint never shows again.
    ui::button(arrow.gameObject().transform(), "ArrowClose", "X", {1.f, 0.5f}, {14, 0}, {48, 48},
               Palette::buttonDark, 26)
        .bindClick(gp, "DismissArrow");
    gp.Arrow = &hidden(arrow);
    // The count-in over the road, above the hints and panels of the run start: 3, 2, 1, GO.
    auto& countCanvas = ui::canvas("CountInCanvas", kCountInSortOrder);
    // Scaled as the HUD, between the tutorial panel above and the steering hint below.
    countCanvas.expand = true;
    auto& countIn = ui::label(countCanvas.gameObject().transform(), "CountIn", "", {0.5f, 0.5f}, kCountInAt,
                              kCountInSize, 170, engine::TextAnchor::MiddleCenter, kCountInColor);
    countIn.raycastTarget = false; // taps reach the buttons beneath
    countCanvas.gameObject().add<CountInDisplay>().label = &countIn;
    hidden(countIn);
    auto& glass = ui::stretched(root, "GlassBroken").add<engine::Image>(); // the whole screen, however wide
    glass.color = kGlassTint;
    glass.raycastTarget = false;
    gp.GlassBrokenAnimation = &hidden(glass);
}

} // namespace content::gameplay
