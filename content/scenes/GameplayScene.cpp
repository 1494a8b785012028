// Scene 1: one level run. The controller with its spawn point, the road, the camera, the driving
// HUD (health bar, kill counter, pause and steering buttons, level-mode labels), the pause panel,
// the game-over and level-complete canvases, and the run-start hints.
#include "content/components/CarControls.h"
#include "content/components/ChaseCamera.h"
#include "content/scenes/Props.h"
#include "content/scenes/SceneBuilders.h"
#include "content/sound/Sounds.h"
#include "content/ui/UiBuild.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/CameraEffect.h"
#include "engine/vehicle/VehicleDashboard.h"
#include "game/gameplay/DashboardKillCounter.h"
#include "game/gameplay/T_Canvas.h"
#include "game/gameplay/Typing_Script.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_OptionsHandler.h"
#include "game/gameplay/VX_RoadPooling.h"
#include "game/gameplay/tutorailOnetime.h"
#include "game/gameplay/wait3Sec.h"
#include "game/shell/VX_ImageEffects.h"

#include <tuple>

namespace content {
namespace {
const engine::Vector3 kSpawnPoint{1.75f, 0.6f, 0.f}; // the first lane right of the centre line
constexpr float kMinimumSpeed = 20.f;
// The road begins 100 m behind the spawn point's z of 0, and piece i starts at kRoadStart + i *
// kPieceLength, so a higher count only lengthens the road ahead.
constexpr int kRoadPieces = 6;
constexpr float kRoadStart = -100.f;
// An offset from kSpawnPoint, not a world position: the camera starts at (1.75, 4.8, -9.5), above
// and behind the spawn point.
const engine::Vector3 kCameraStart{0.f, 4.2f, -9.5f};
constexpr float kCameraFov = 62.f;
constexpr float kMusicVolume = 0.5f;
// A promo button passes its index in this list to OpenPromo, so the order matters. The buttons
// stand 300 apart starting at x -300, which centres exactly three of them (-300, 0, 300); a fourth
// would land at 600, at the edge of the 1280-wide layout.
const std::vector<std::string> kPromoLinks = {
    "https://play.google.com/store/apps/details?id=com.highwaygunner.racer",
    "https://play.google.com/store/apps/details?id=com.highwaygunner.sniper",
    "https://play.google.com/store/apps/details?id=com.highwaygunner.stunts",
};

using content::ui::Palette;
using engine::Vector2;

// Returns the object it has just switched off, so an element can be built, hidden and stored in a
// handler's field in one expression.
engine::GameObject& hidden(engine::GameObject& go) {
    go.setActive(false);
    return go;
}

// Fills the handler's HUD fields while building the elements, so gp must already be attached to
// its object. Elements that wait for a moment in the run go through hidden(); the rest show from
// the first frame.
void buildHud(VX_GamePlayHandler& gp) {
    auto& canvas = ui::canvas("GameplayCanvas", 1);
    // Up from the start: an infinity run never switches it on, and under the loading scene it is
    // hidden anyway. The player's death switches it off.
    gp.gameplayCanvas = &canvas;
    auto& root = canvas.gameObject().transform();

    auto& health = ui::fillBar(root, "HealthBar", {0.f, 1.f}, {190, -40}, {320, 26}, Palette::health);
    gp.healthBar = &health.gameObject();
    ui::label(root, "HealthLabel", "HEALTH", {0.f, 1.f}, {70, -72}, {120, 28}, 20);

    // The dashboard: the car's speed and the kills of this run.
    auto& dash = ui::panel(root, "Dashboard", {1.f, 1.f}, {-130, -60}, {220, 90});
    auto& dashboard = dash.gameObject().add<engine::VehicleDashboard>();
    auto& kills =
        ui::label(dash.gameObject().transform(), "KillText", "0", {0.5f, 0.5f}, {30, 0}, {120, 70}, 44);
    ui::label(dash.gameObject().transform(), "KillLabel", "KILLS", {0.f, 0.5f}, {50, 0}, {90, 40}, 22);
    // Joins the dashboard to its label. It comes last because it needs the address of both.
    auto& counter = dash.gameObject().add<DashboardKillCounter>();
    counter.dashboard = &dashboard;
    counter.killText = &kills;

    // Only the background is handed to the handler. The text is its child, so switching the
    // background off takes the text with it.
    auto& enemyBg = ui::panel(root, "EnemyKillBG", {0.5f, 1.f}, {0, -40}, {300, 56});
    ui::label(enemyBg.gameObject().transform(), "EnemyKillText", "ENEMIES 0", {0.5f, 0.5f}, {0, 0}, {280, 50},
              26);
    gp.Enemy_kill_BG = &enemyBg.gameObject();
    // Has the same anchor, offset and size as HelicopterLevelUI below, so the two would overlap if
    // they were shown together.
    gp.showInfinitekill =
        &hidden(ui::label(root, "InfiniteKills", "", {0.5f, 1.f}, {0, -100}, {300, 40}).gameObject());
    // Stays active, unlike its neighbours, but starts with empty text, so nothing is seen until a
    // number is written into it.
    gp.InfiniteLervelno =
        &ui::label(root, "LevelNumber", "", {0.f, 1.f}, {90, -110}, {180, 40}, 26).gameObject();
    gp.BonusCashInOut =
        &hidden(ui::label(root, "BonusCash", "+0", {0.5f, 0.5f}, {0, 140}, {300, 60}, 40).gameObject());
    gp.heliCopterLevelUI =
        &hidden(ui::panel(root, "HelicopterLevelUI", {0.5f, 1.f}, {0, -100}, {300, 40}).gameObject());

    auto& pause =
        ui::button(root, "PauseButton", "II", {0.f, 1.f}, {400, -44}, {70, 70}, Palette::buttonDark, 30);
    // Click targets are given by method name as a string, so renaming the method means changing
    // the string here as well.
    pause.bindClick(gp, "Paused");

    // One component on the canvas root serves both steering buttons, so left and right act on the
    // same steering state.
    auto& controls = root.gameObject().add<CarControls>();
    auto& left =
        ui::button(root, "SteerLeft", "<", {0.f, 0.f}, {110, 110}, {150, 150}, Palette::buttonDark, 70);
    // Steering lasts as long as the button is held, so press and release are bound as a pair.
    // Without the release binding, nothing here would tell the controls that the finger has
    // lifted.
    left.bindPress(controls, "SteerLeftDown").bindRelease(controls, "SteerLeftUp");
    // Offset 180 from the left button; at 150 wide each, that leaves a gap of 30 between them.
    auto& right =
        ui::button(root, "SteerRight", ">", {0.f, 0.f}, {290, 110}, {150, 150}, Palette::buttonDark, 70);
    right.bindPress(controls, "SteerRightDown").bindRelease(controls, "SteerRightUp");

    gp.Arrow = &hidden(
        ui::label(root, "Arrow", "v  SHOOT HERE  v", {1.f, 0.f}, {-200, 260}, {360, 50}, 28).gameObject());
    gp.GlassBrokenAnimation =
        &hidden(ui::panel(root, "GlassBroken", {0.5f, 0.5f}, {0, 0}, {1280, 720}, {0.9f, 0.95f, 1.f, 0.18f})
                    .gameObject());

    // Run-start hints.
    auto& hints = root.gameObject().add<wait3Sec>();
    // The tilt and button hints share one place and size, so they are alternatives: showing both
    // would print one text over the other.
    hints.FingerTilt = &hidden(
        ui::label(root, "FingerTilt", "TILT TO STEER", {0.5f, 0.5f}, {0, -60}, {500, 60}, 36).gameObject());
    hints.FingerBtn =
        &hidden(ui::label(root, "FingerBtn", "HOLD < > TO STEER", {0.5f, 0.5f}, {0, -60}, {500, 60}, 36)
                    .gameObject());
    // Marks the shooting area at the lower right. It shares its x of -200 with the Arrow label,
    // which stands 120 higher and points down at it.
    hints.shootpanel = &hidden(
        ui::panel(root, "ShootPanel", {1.f, 0.f}, {-200, 140}, {360, 200}, {1, 1, 1, 0.08f}).gameObject());

    auto& tutorial = ui::panel(root, "Tutorial", {0.5f, 0.5f}, {0, 120}, {640, 140});
    ui::label(tutorial.gameObject().transform(), "TutorialText", "Destroy every enemy car to win the level",
              {0.5f, 0.5f}, {0, 20}, {600, 60}, 28);
    // Attached to the canvas root rather than to the panel, so the component stays active when the
    // panel is hidden.
    auto& once = root.gameObject().add<tutorailOnetime>();
    once.tutorial1 = &tutorial.gameObject();
    ui::button(tutorial.gameObject().transform(), "TutorialClose", "OK", {0.5f, 0.f}, {0, 30}, {120, 44})
        .bindClick(once, "SetPalyerPref");
}

// The common shell of the two end-of-run screens. The Canvas component is disabled while its
// object stays active, so callers can still look up the panel and add buttons. Sort order 3 puts
// it over the HUD (1) and the tutorial (2) but under the pause menu (4).
engine::Canvas& endCanvas(const std::string& name, const std::string& title, engine::Color titleColor) {
    auto& canvas = ui::canvas(name, 3);
    canvas.setEnabled(false);
    auto& root = canvas.gameObject().transform();
    // Only dims the run; it takes no taps itself.
    ui::panel(root, "Backdrop", {0.5f, 0.5f}, {0, 0}, {1280, 720}, {0, 0, 0, 0.55f}).raycastTarget = false;
    auto& panel = ui::panel(root, "Panel", {0.5f, 0.5f}, {0, 0}, {620, 420});
    ui::label(panel.gameObject().transform(), "Title", title, {0.5f, 1.f}, {0, -70}, {560, 90}, 60,
              engine::TextAnchor::MiddleCenter, titleColor);
    return canvas;
}

void buildPanels(VX_GamePlayHandler& gp) {
    auto& over = endCanvas("GameOverCanvas", "GAME OVER", {1.f, 0.35f, 0.3f, 1.f});
    // The name must match the panel made in endCanvas, because the result is dereferenced straight
    // away.
    auto& overPanel = *over.gameObject().transform().find("Panel");
    ui::button(overPanel, "RestartButton", "RESTART", {0.5f, 0.f}, {-140, 80}, {240, 80})
        .bindClick(gp, "RestartGame");
    ui::button(overPanel, "MainMenuButton", "MENU", {0.5f, 0.f}, {140, 80}, {240, 80}, Palette::buttonDark)
        .bindClick(gp, "MainMenu");
    // The handler gets the Canvas itself, not its object: endCanvas disabled the component, so
    // activating the object would not bring the screen up.
    gp.gameoverCanvas = &over;

    auto& done = endCanvas("LevelCompleteCanvas", "LEVEL COMPLETE", {1.f, 0.85f, 0.2f, 1.f});
    auto& donePanel = *done.gameObject().transform().find("Panel");
    ui::button(donePanel, "NextLevelButton", "NEXT", {0.5f, 0.f}, {-140, 80}, {240, 80})
        .bindClick(gp, "NextLevel");
    ui::button(donePanel, "GarageButton", "GARAGE", {0.5f, 0.f}, {140, 80}, {240, 80}, Palette::buttonDark)
        .bindClick(gp, "CarMainMenu");
    gp.LevelCompleteCanvas = &done;

    auto& pauseCanvas = ui::canvas("PauseCanvas", 4);
    auto& proot = pauseCanvas.gameObject().transform();
    // Lives on the canvas object, which stays active while the menu and its buttons are hidden, so
    // the handler is not switched off along with them.
    auto& options = pauseCanvas.gameObject().add<VX_OptionsHandler>();
    // The menu dims the whole run behind it.
    auto& menu = ui::panel(proot, "PausedMenu", {0.5f, 0.5f}, {0, 0}, {1280, 720}, {0, 0, 0, 0.6f});
    auto& title = ui::panel(menu.gameObject().transform(), "TitlePanel", {0.5f, 0.5f}, {0, 60}, {560, 180});
    ui::label(title.gameObject().transform(), "Title", "PAUSED", {0.5f, 0.5f}, {0, 0}, {500, 100}, 64);
    // A sibling of the menu, not its child, so the two are switched separately and the handler has
    // a field for each. It is stretched so that its children can anchor to the screen's centre,
    // bottom and top right corner.
    auto& buttons = ui::stretched(proot, "PausedButtons");
    ui::button(buttons.transform(), "ResumeButton", "RESUME", {0.5f, 0.5f}, {0, -120}, {260, 80})
        .bindClick(options, "ResumeGame");
    ui::button(buttons.transform(), "RestartButton", "RESTART", {0.5f, 0.5f}, {-280, -120}, {240, 80},
               Palette::buttonDark)
        .bindClick(options, "RestartGame");
    ui::button(buttons.transform(), "MainMenuButton", "MENU", {0.5f, 0.5f}, {280, -120}, {240, 80},
               Palette::buttonDark)
        .bindClick(options, "MainMenu");
    // Sibling games, one store page each.
    for (int i = 0; i < int(kPromoLinks.size()); ++i)
        ui::button(buttons.transform(), "PromoButton" + std::to_string(i + 1),
                   "MORE GAMES " + std::to_string(i + 1), {0.5f, 0.f}, {-300.f + 300.f * float(i), 60},
                   {260, 56}, Palette::buttonDark, 22)
            .bindClick(gp, "OpenPromo", i);
    // Graphics options, one toggle each; the dot shows while the option is on.
    const std::tuple<const char*, const char*, VX_ImageEffectsToggle::Option> graphics[] = {
        {"BloomToggle", "BLOOM", VX_ImageEffectsToggle::Option::Bloom},
        {"LensFlareToggle", "LENS FLARES", VX_ImageEffectsToggle::Option::LensFlare},
        {"LightsToggle", "HQ LIGHTS", VX_ImageEffectsToggle::Option::HQLights}};
    // Counts downwards from the top edge in steps of 70: the toggles land at -150, -220 and -290,
    // and at 56 tall they keep 14 between them.
    float y = -150.f; // below the dashboard
    for (const auto& [name, text, option] : graphics) {
        auto& button = ui::button(buttons.transform(), name, text, {1.f, 1.f}, {-150, y}, {250, 56},
                                  Palette::buttonDark, 22);
        auto& toggle = button.gameObject().add<VX_ImageEffectsToggle>();
        toggle.option = option;
        // The dot is a child of its button, so it moves and hides with it, while the toggle can
        // still switch the dot alone.
        toggle.onMark = &ui::panel(button.gameObject().transform(), "On", {1.f, 0.5f}, {-22, 0}, {16, 16},
                                   Palette::health)
                             .gameObject();
        button.bindClick(toggle, "Toggle");
        y -= 70.f;
    }
    // Both start hidden, so a run opens unpaused with nothing covering it.
    options.pausedMenu = &hidden(menu.gameObject());
    options.pausedButtons = &hidden(buttons);

    // The tutorial canvas with its typing text; hidden once the run has started.
    auto& tutorial = ui::canvas("TutorialCanvas", 2);
    // This component sits on the canvas and is given the label, while Typing_Script sits on the
    // label itself. The text starts empty.
    auto& tc = tutorial.gameObject().add<T_Canvas>();
    auto& typing =
        ui::label(tutorial.gameObject().transform(), "TypingText", "", {0.5f, 0.f}, {0, 220}, {900, 60}, 30);
    typing.gameObject().add<Typing_Script>();
    tc.typingText = &typing;
}

} // namespace

// Builds the world first, then the handler, then the UI. The handler has to come before the UI
// because buildHud and buildPanels bind buttons to it and store their elements in its fields.
void buildGameplayScene() {
    props::daylight();

    auto& road = engine::createObject("Road");
    // The pieces are pushed from the rear forwards, so their order in the list is their order
    // along z. The pool's pieceLength is the same constant that spaces them; a different value
    // would not match the gaps between the pieces as laid out.
    auto& pool = road.add<VX_RoadPooling>();
    pool.pieceLength = props::kPieceLength;
    for (int i = 0; i < kRoadPieces; ++i)
        pool.pieces.push_back(&props::roadPiece("RoadPiece" + std::to_string(i),
                                                kRoadStart + props::kPieceLength * float(i), unsigned(i),
                                                &road.transform()));

    auto& spawn = engine::createObject("SpawnPoint");
    spawn.transform().setPosition(kSpawnPoint);

    auto& cam = props::camera("Main Camera", kSpawnPoint + kCameraStart, {12, 0, 0}, kCameraFov);
    cam.add<ChaseCamera>();
    // The graphics options switch these by their saved keys.
    auto& effects = engine::createObject("VX_ImageEffects").add<VX_ImageEffects>();
    // The effects are components of the camera, while the object that switches them stands apart,
    // so it needs these two pointers.
    effects.bloom = &cam.add<engine::Bloom>();
    effects.lensFlares = &cam.add<engine::LensFlares>();

    auto& go = engine::createObject("VX_GamePlayHandler");
    auto& gp = go.add<VX_GamePlayHandler>();
    gp.spawnLocation = &spawn.transform();
    gp.minimumSpeed = kMinimumSpeed;
    gp.cam = &cam;
    gp.promoLinks = kPromoLinks;
    auto& jingles = engine::createObject("Winlose", &go.transform());
    // Starts silent and without a clip: the handler holds the win and lose clips separately, so
    // one source serves both results.
    auto& source = jingles.add<engine::AudioSource>();
    source.playOnAwake = false;
    gp.Winlose = &source;
    gp.win = sound::winJingle();
    gp.lose = sound::loseJingle();
    // A source of its own, so a jingle can play without replacing the looping music's clip.
    auto& music = engine::createObject("GameplaySoundtrack", &go.transform()).add<engine::AudioSource>();
    music.clip = sound::gameplayMusic();
    music.loop = true;
    music.volume = kMusicVolume;
    gp.gameplaySoundtrack = &music;

    buildHud(gp);
    buildPanels(gp);
}

} // namespace content
