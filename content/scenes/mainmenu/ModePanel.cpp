// Mode selection: sixty levels one after another, or infinity mode, which a video unlocks for
// one visit of the menu.
#include "content/scenes/mainmenu/MainMenuParts.h"
#include "game/gameplay/InfinityModeObjects.h"
#include "game/menus/VX_MainMenuHandler.h"

namespace content::mainmenu {
namespace {
const engine::Color kLevelCard{0.13f, 0.35f, 0.62f, 0.95f};
const engine::Color kInfinityCard{0.45f, 0.14f, 0.50f, 0.95f};
const engine::Color kVideo{0.20f, 0.62f, 0.95f, 1.f};
// The values handed to the controller's SelectMode by the two start buttons.
constexpr int kLevelMode = 0, kInfinityMode = 1;

// Returns the card's transform so that the caller can hang its buttons on it; x is the offset from
// the middle of the screen, so -240 and 240 place two cards of width 420 with a gap of 60.
engine::Transform& card(engine::Transform& parent, const std::string& name, float x, engine::Color colour,
                        const std::string& title, const std::string& line) {
    auto& c = ui::panel(parent, name, {0.5f, 0.5f}, {x, -10}, {420, 360}, colour);
    auto& t = c.gameObject().transform();
    ui::label(t, "Title", title, {0.5f, 1.f}, {0, -60}, {400, 70}, 46).fontStyle = engine::FontStyle::Bold;
    ui::label(t, "Line", line, {0.5f, 1.f}, {0, -120}, {400, 40}, 24, engine::TextAnchor::MiddleCenter, kDim);
    return t;
}
} // namespace

engine::GameObject& buildModePanel(engine::Transform& root, VX_MainMenuHandler& menu) {
    using ui::Palette;
    auto& panel = ui::stretched(root, "ModePanel");
    auto& p = panel.transform();
    // Lives on the panel itself and receives the mode choice from both start buttons, next to the
    // controller's own SelectMode.
    auto& modes = panel.add<Infinity>();
    ui::label(p, "Heading", "SELECT MODE", {0.5f, 1.f}, {0, -130}, {800, 70}, 50).fontStyle =
        engine::FontStyle::Bold;

    auto& level = card(p, "LevelMode", -240, kLevelCard, "LEVELS", "60 levels, each pays cash");
    auto& levels = ui::button(level, "LevelModeButton", "PLAY LEVELS", {0.5f, 0.f}, {0, 80}, {340, 96});
    // One tap does three things: it tells the controller the mode, tells the Infinity component,
    // and flips this panel for the level pages. Both objects have to be told, so keep the two
    // bindings together.
    levels.bindClick(menu, "SelectMode", kLevelMode).bindClick(modes, "UninfinityMode");
    flips(levels, menu, {kModePanel, kLevelPanel});

    auto& infinity = card(p, "InfinityMode", 240, kInfinityCard, "INFINITY", "Enemies until you drop");
    // The video button and the start button below occupy the same spot on the card, so just one of
    // them should be active at a time. The start button begins hidden, and the controller gets
    // pointers to both.
    auto& watch = ui::button(infinity, "WatchVideo", "WATCH VIDEO TO UNLOCK", {0.5f, 0.f}, {0, 80}, {360, 96},
                             kVideo, 26);
    watch.bindClick(menu, "Watchinfinite");
    menu.WatchVideo = &watch.gameObject();
    auto& start = ui::button(infinity, "infiniteBtn", "PLAY INFINITY", {0.5f, 0.f}, {0, 80}, {340, 96});
    start.bindClick(menu, "SelectMode", kInfinityMode).bindClick(modes, "infinityMode");
    // Infinity mode has no level to pick, so this tap calls the controller's garage method instead
    // of flipping to the level pages.
    start.bindClick(menu, "MoveTosimpleGarage");
    start.gameObject().setActive(false);
    menu.infiniteBtn = &start.gameObject();

    auto& back =
        ui::button(p, "BackButton", "BACK", {0.f, 0.f}, {120, 56}, {200, 76}, Palette::buttonDark, 28);
    flips(back, menu, {kModePanel, kMainPanel});
    // Hidden at first because the title screen's play button flips it into view; BACK relies on
    // the same toggling in the other direction.
    panel.setActive(false);
    return panel;
}

} // namespace content::mainmenu
