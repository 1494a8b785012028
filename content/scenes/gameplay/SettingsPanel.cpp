// The run's settings, opened from the pause menu: music, sound effects and steering, each pair
// with a tick on the choice in force, and the frame-rate counter at the top left of the HUD.
#include "content/scenes/gameplay/GameplayParts.h"
#include "content/ui/UiBuild.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/menus/EffectsSound.h"
#include "game/menus/SettingPanel.h"
#include "game/menus/ShowPanel.h"
#include "game/presentation/FPSScript.h"

namespace content::gameplay {
namespace {
constexpr int kSettingsSortOrder = 5; // over the pause menu
const engine::Color kVeil{0, 0, 0, 0.6f};
const engine::Color kCard{0.08f, 0.10f, 0.14f, 0.97f};
const engine::Vector2 kCardSize{700, 580};
constexpr float kFirstRowY = 150.f;
constexpr float kRowSpacing = 85.f;
const engine::Vector2 kChoiceSize{170, 60};
const engine::Vector2 kFpsLabel{70, -190}; // on the HUD, under the cash

using ui::Palette;

// One choice of a row: the button, and the tick that shows while it is the setting in force.
engine::Ref<engine::GameObject> choice(engine::Transform& card, const std::string& name, const char* text,
                                       float x, float y, SettingPanel& panel, const char* op) {
    auto& b = ui::button(card, name, text, {0.5f, 0.5f}, {x, y}, kChoiceSize, Palette::buttonDark, 24);
    b.bindClick(panel, op);
    auto& tick =
        ui::panel(b.gameObject().transform(), "Tick", {1.f, 0.5f}, {-18, 0}, {14, 14}, Palette::health);
    return &tick.gameObject();
}
} // namespace

void buildSettingsPanel(VX_GamePlayHandler& gp, engine::Transform& hudRoot, engine::Button& openButton) {
    auto& canvas = ui::canvas("SettingsCanvas", kSettingsSortOrder);
    canvas.expand = true; // as the HUD: at least the reference screen, so the card fits a tall one
    // The sound setting reaches every effect of the run, the ones made later too.
    canvas.gameObject().add<EffectsSound>().music = {gp.gameplaySoundtrack};
    auto& root = ui::stretched(canvas.gameObject().transform(), "SettingsPanel");
    // The veil reaches every edge, however wide the screen.
    ui::stretched(root.transform(), "Veil").add<engine::Image>().color = kVeil;
    auto& card =
        ui::panel(root.transform(), "Card", {0.5f, 0.5f}, {0, 0}, kCardSize, kCard).gameObject().transform();
    ui::label(card, "Title", "SETTINGS", {0.5f, 1.f}, {0, -45}, {600, 60}, 44);

    // On the canvas, which is up from the start, so the run's music follows the setting from its
    // first frame and not only once the panel has been opened.
    auto& panel = canvas.gameObject().add<SettingPanel>();
    panel.BG = gp.gameplaySoundtrack;
    struct Row {
        const char* caption;
        const char* name;
        const char* firstText;
        const char* firstOp;
        engine::Ref<engine::GameObject>* firstTick;
        const char* secondText;
        const char* secondOp;
        engine::Ref<engine::GameObject>* secondTick;
    };
    const Row rows[] = {
        {"MUSIC", "Music", "ON", "Music_ON", &panel.MusicOnTick, "OFF", "Music_OFF", &panel.MusicOffTick},
        {"SOUND", "Sound", "ON", "Sound_ON", &panel.VolumeOnTick, "OFF", "Sound_OFF", &panel.VolumeOffTick},
        {"STEERING", "Steering", "TILT", "Tilt_ON", &panel.ControltiltTick, "BUTTONS", "Tilt_OFF",
         &panel.ControlButtonTick},
    };
    float y = kFirstRowY;
    for (const auto& r : rows) {
        ui::label(card, std::string(r.name) + "Label", r.caption, {0.5f, 0.5f}, {-200, y}, {220, 60}, 28,
                  engine::TextAnchor::MiddleLeft);
        *r.firstTick = choice(card, std::string(r.name) + r.firstText, r.firstText, 40, y, panel, r.firstOp);
        *r.secondTick =
            choice(card, std::string(r.name) + r.secondText, r.secondText, 230, y, panel, r.secondOp);
        y -= kRowSpacing;
    }

    // The frame-rate counter, hidden until asked for.
    auto& fps = ui::label(hudRoot, "FPSCounter", "", {0.f, 1.f}, kFpsLabel, {120, 30}, 20,
                          engine::TextAnchor::MiddleLeft);
    auto& counter = fps.gameObject().add<FPSScript>();
    counter.label = &fps;
    ui::label(card, "FpsLabel", "FPS COUNTER", {0.5f, 0.5f}, {-200, y}, {220, 60}, 28,
              engine::TextAnchor::MiddleLeft);
    ui::button(card, "FpsToggle", "SHOW / HIDE", {0.5f, 0.5f}, {135, y}, {360, 60}, Palette::buttonDark, 24)
        .bindClick(counter, "Toggle");

    auto& toggle = root.add<ShowPanel>();
    toggle.panel = &root;
    ui::button(card, "CloseButton", "CLOSE", {0.5f, 0.f}, {0, 50}, {220, 64}).bindClick(toggle, "Hide");
    ui::hidden(root);
    openButton.bindClick(toggle, "Show");
}

} // namespace content::gameplay
