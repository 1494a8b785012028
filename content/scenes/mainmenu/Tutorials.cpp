// The one-time hints of the menu screens: the title screen, the mode choice, the level pages and
// the garage. Each shows on its screen until the player taps its GOT IT, and never again.
#include "content/scenes/mainmenu/MainMenuParts.h"
#include "game/menus/TutorialHints.h"

namespace content::mainmenu {
namespace {
const engine::Color kHintCard{0.10f, 0.30f, 0.55f, 0.95f};
const engine::Vector2 kHintSize{560, 120};

struct Hint {
    engine::GameObject* card;
    engine::Button* close;
};

const engine::Vector2 kGotItSize{130, 56};
constexpr float kHintPad = 10;

// A hint card on a screen: its text and, on its right, the control that closes it.
Hint hintCard(const char* screen, const char* name, const char* text, engine::Vector2 anchor,
              engine::Vector2 position, engine::Vector2 size = kHintSize) {
    auto* parent = engine::World::current().find(screen, true);
    if (!parent) return {nullptr, nullptr};
    auto& card = ui::panel(parent->transform(), name, anchor, position, size, kHintCard);
    auto& t = card.gameObject().transform();
    const float textWidth = size.x - kGotItSize.x - 4 * kHintPad;
    ui::label(t, "Text", text, {0.f, 0.5f}, {kHintPad + textWidth * 0.5f, 0}, {textWidth, size.y - 20}, 22,
              engine::TextAnchor::MiddleLeft);
    auto& close = ui::button(t, "GotIt", "GOT IT", {1.f, 0.5f}, {-(kHintPad + 5 + kGotItSize.x * 0.5f), 0},
                             kGotItSize, ui::Palette::button, 22);
    return {&card.gameObject(), &close};
}
} // namespace

void buildTutorialHints() {
    // Over PLAY, which hangs a quarter of the way up the title screen.
    auto main =
        hintCard(kMainPanel, "MainMenuTutorial", "Tap PLAY to choose a mode. Faster cars wait in the GARAGE.",
                 {0.5f, 0.25f}, {0, 220});
    auto mode = hintCard(kModePanel, "ModeSelectionTutorial",
                         "Levels send their enemies in turn. Infinity never ends.", {0.5f, 0.f}, {0, 80});
    // Bottom right, clear of the page number under the middle of the pages.
    auto level = hintCard(kLevelPanel, "LevelSelectionTutorial",
                          "Swipe for more pages, tap a level to drive it.", {1.f, 0.f}, {-295, 80});
    // Under the cash bar, clear of the heading and of the car on the turntable.
    auto garage =
        hintCard(kGaragePanel, "GarageTutorial", "Drag to look round the car. Buy new cars with cash.",
                 {1.f, 1.f}, {-275, -160}, {450, 120});
    if (main.card) {
        auto& closer = main.card->add<MainMenuTutorialClose>();
        closer.MainMenuClose = main.card;
        closer.ModeSelectionOpen = mode.card;
        main.close->bindClick(closer, "CloseMainMenututorial");
    }
    if (mode.card) {
        auto& closer = mode.card->add<ModeSelectionTutorialClose>();
        closer.ModeSelectionClose = mode.card;
        closer.LevelOpen = level.card;
        mode.close->bindClick(closer, "CloseMainMenututorial");
    }
    if (level.card) {
        auto& closer = level.card->add<LevelModeSelection>();
        closer.LevelSectionClose = level.card;
        level.close->bindClick(closer, "CloseMainMenututorial");
    }
    if (garage.card) {
        auto& closer = garage.card->add<GaragelevelSelection>();
        closer.GarageClose = garage.card;
        garage.close->bindClick(closer, "CloseMainMenututorial");
    }
}

} // namespace content::mainmenu
