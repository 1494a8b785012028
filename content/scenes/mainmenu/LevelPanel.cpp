// The level pages: sixty buttons, fifteen to a page, on a strip the player swipes page by page
// (or turns with the arrows). Passed levels are red, the chosen one green and pulsing; levels not
// reached yet carry a lock.
#include "content/scenes/mainmenu/MainMenuParts.h"
#include "engine/anim/Animator.h"
#include "game/menus/LevelButtonSelect.h"
#include "game/menus/LevelLocks.h"
#include "game/menus/PageLabel.h"
#include "game/menus/PageSwiper.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/shell/SavedState.h"

namespace content::mainmenu {
namespace {
constexpr int kColumns = 5, kRows = 3, kPerPage = kColumns * kRows;
// Rounds up so that a last, partly filled page still counts: 60 levels give (60 + 14) / 15 = 4
// pages, and 61 would give 5.
constexpr int kPages = (SavedState::kLastLevel + kPerPage - 1) / kPerPage;
const engine::Vector2 kButtonSize{150, 112};
const engine::Vector2 kSpacing{184, 134};
const engine::Color kOpen{0.16f, 0.30f, 0.52f, 1.f};
const engine::Color kLock{0.03f, 0.04f, 0.06f, 0.72f};
constexpr float kPulseSeconds = 0.8f, kPulseScale = 1.08f;

// The controller is built on the first call and shared by all the level buttons, so a change to it
// shows on each of them. The clip swells to 1.08 at 0.4 s and is back at 1 at 0.8 s, so a repeat
// starts without a jump.
engine::AnimatorControllerPtr pulse() {
    static const engine::AnimatorControllerPtr controller = [] {
        auto clip = std::make_shared<engine::AnimationClip>("LevelPulse", kPulseSeconds, true);
        clip->scale("", {{0.f, {1, 1, 1}},
                         {kPulseSeconds * 0.5f, {kPulseScale, kPulseScale, 1}},
                         {kPulseSeconds, {1, 1, 1}}});
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "LevelButton";
        c->addState("Pulse", clip);
        return engine::AnimatorControllerPtr(c);
    }();
    return controller;
}

// Level n's button: its image, the pulse, then the marker, the number and the lock, in that order.
engine::GameObject& levelButton(engine::Transform& page, LevelButtonSelect& select, int n) {
    // Levels count from 1 and slots from 0. Level 23 gives slot 7, so column 2 and row 1, the
    // middle of its page at (0, 0). Level 16 gives slot 0, the top left at (-368, 134). Rows count
    // downwards while y grows upwards, hence the row is subtracted.
    const int slot = (n - 1) % kPerPage, column = slot % kColumns, row = slot / kColumns;
    const engine::Vector2 at{(float(column) - (kColumns - 1) * 0.5f) * kSpacing.x,
                             ((kRows - 1) * 0.5f - float(row)) * kSpacing.y};
    auto& b = ui::button(page, "Level" + std::to_string(n), "", {0.5f, 0.5f}, at, kButtonSize, kOpen);
    b.bindClick(select, "SelectLevel", n);
    auto& go = b.gameObject();
    auto& animator = go.add<engine::Animator>();
    animator.setController(pulse());
    // Starts switched off, so a new button stands still until its animator is enabled.
    animator.setEnabled(false);
    auto& marker = ui::panel(go.transform(), "Marker", {0.5f, 1.f}, {0, 8}, {110, 26}, kGold);
    marker.raycastTarget = false;
    ui::label(marker.gameObject().transform(), "Play", "PLAY", {0.5f, 0.5f}, {0, 0}, {110, 26}, 20,
              engine::TextAnchor::MiddleCenter, ui::Palette::textDark)
        .fontStyle = engine::FontStyle::Bold;
    marker.gameObject().setActive(false);
    ui::label(go.transform(), "Number", std::to_string(n), {0.5f, 0.5f}, {0, 0}, kButtonSize, 48).fontStyle =
        engine::FontStyle::Bold;
    // The lock is as large as the button and partly see-through. With raycastTarget off it is only
    // a picture and does not catch the tap meant for the button.
    auto& lock = ui::panel(go.transform(), "Lock", {0.5f, 0.5f}, {0, 0}, kButtonSize, kLock);
    lock.raycastTarget = false;
    ui::label(lock.gameObject().transform(), "Locked", "LOCKED", {0.5f, 0.f}, {0, 18}, {140, 26}, 18,
              engine::TextAnchor::MiddleCenter, kDim);
    return go;
}
} // namespace

// Builds the panel from the inside out: the selector first, because each level button binds its
// click to it, then the strip with its pages, then the controls that turn them. The object names
// matter, since flips and wireGarageLists find the panel and its siblings by path.
engine::GameObject& buildLevelPanel(engine::Transform& root, VX_MainMenuHandler& menu) {
    using ui::Palette;
    auto& panel = ui::stretched(root, "LevelPanel");
    auto& p = panel.transform();
    ui::label(p, "Heading", "SELECT LEVEL", {0.5f, 1.f}, {0, -130}, {800, 70}, 50).fontStyle =
        engine::FontStyle::Bold;

    auto& select = panel.add<LevelButtonSelect>();
    select.Red = kRed;
    select.Green = kGreen;
    // The list starts empty and is filled in level order, so level n ends up at index n - 1.
    select.Levels.clear();
    auto& strip = ui::stretched(p, "PageStrip");
    auto& swiper = strip.add<PageSwiper>();
    swiper.totalPages = kPages;
    // A see-through backing so a drag between the buttons still moves the pages.
    auto& grip = strip.add<engine::Image>();
    grip.color = {0, 0, 0, 0};
    for (int page = 0; page < kPages; ++page) {
        auto& pg = ui::stretched(strip.transform(), "Page" + std::to_string(page + 1));
        // Each page is as wide as the strip and sits one strip width to the right of the page
        // before it. The third page, index 2, spans anchors 2 to 3, so moving the strip left by
        // two widths brings it into view.
        pg.getComponent<engine::RectTransform>()->anchors({float(page), 0.f}, {float(page + 1), 1.f});
        pg.getComponent<engine::RectTransform>()->at({0, -20});
        // The upper bound stops at the last level, so a final page may hold fewer than fifteen:
        // with 50 levels, page index 3 would run from 46 to 50.
        for (int n = page * kPerPage + 1; n <= std::min((page + 1) * kPerPage, SavedState::kLastLevel); ++n)
            select.Levels.push_back(&levelButton(pg.transform(), select, n));
    }
    panel.add<LevelLocks>().levels = &select;

    ui::button(p, "PreviousPage", "<", {0.f, 0.5f}, {80, -20}, {100, 140}, Palette::buttonDark, 56)
        .bindClick(swiper, "PreviousPage");
    ui::button(p, "NextPage", ">", {1.f, 0.5f}, {-80, -20}, {100, 140}, Palette::buttonDark, 56)
        .bindClick(swiper, "NextPage");
    // "1 / 4" is a fixed starting text and does not follow kPages; PageLabel is handed the swiper
    // for the page state.
    ui::label(p, "PageNumber", "1 / 4", {0.5f, 0.f}, {0, 66}, {120, 40}, 28)
        .gameObject()
        .add<PageLabel>()
        .pages = &swiper;

    auto& back =
        ui::button(p, "BackButton", "BACK", {0.f, 0.f}, {120, 56}, {200, 76}, Palette::buttonDark, 28);
    flips(back, menu, {kLevelPanel, kModePanel});
    // Must start hidden: the mode panel's button opens it by flipping its state, so a panel
    // already shown would be closed by that tap.
    panel.setActive(false);
    return panel;
}

} // namespace content::mainmenu
