// The pause menu: it dims the whole run and holds every button on one card in the middle of the
// screen: resume, restart and menu, the graphics toggles with an on mark, the settings and one
// button per sibling game's store page. The card is narrow enough to stay clear of the ad rectangle
// at the top left and of the HUD's side columns on a 4:3 screen too.
#include "content/StoreLinks.h"
#include "content/scenes/gameplay/GameplayParts.h"
#include "content/ui/UiBuild.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_OptionsHandler.h"
#include "game/shell/VX_ImageEffects.h"

#include <tuple>

namespace content::gameplay {
namespace {
constexpr int kPauseSortOrder = 4;
const engine::Color kDim{0, 0, 0, 0.6f};
const engine::Color kCard{0.08f, 0.10f, 0.14f, 0.94f};
const engine::Vector2 kCardSize{420, 430};
// Two columns of buttons on the card.
constexpr float kColumn = 102.f;
const engine::Vector2 kHalfButton{194, 60};
const engine::Vector2 kToggleButton{194, 50};
constexpr float kTitleY = 172.f, kResumeY = 96.f, kNavigationY = 20.f;
constexpr float kFirstToggleY = -50.f, kToggleSpacing = 58.f;
constexpr float kPromoY = -178.f, kPromoWidth = 126.f, kPromoSpacing = 134.f;
} // namespace

engine::Button& buildPausePanel(VX_GamePlayHandler& gp) {
    using ui::hidden;
    using ui::Palette;
    auto& pauseCanvas = ui::canvas("PauseCanvas", kPauseSortOrder);
    pauseCanvas.expand = true; // scaled as the HUD it pauses, so its card lines up with the HUD's parts
    auto& proot = pauseCanvas.gameObject().transform();
    auto& options = pauseCanvas.gameObject().add<VX_OptionsHandler>();
    // The dim reaches every edge, however wide the screen.
    auto& menu = ui::stretched(proot, "PausedMenu").add<engine::Image>();
    menu.color = kDim;
    auto& buttons = ui::stretched(proot, "PausedButtons");
    // The card behind the buttons; they sit beside it, placed from the screen's middle as it is.
    ui::panel(buttons.transform(), "Card", {0.5f, 0.5f}, {0, 0}, kCardSize, kCard);
    auto& card = buttons.transform();
    ui::label(card, "Title", "PAUSED", {0.5f, 0.5f}, {0, kTitleY}, {400, 70}, 54);
    ui::button(card, "ResumeButton", "RESUME", {0.5f, 0.5f}, {0, kResumeY}, {398, 70})
        .bindClick(options, "ResumeGame");
    ui::button(card, "RestartButton", "RESTART", {0.5f, 0.5f}, {-kColumn, kNavigationY}, kHalfButton,
               Palette::buttonDark, 28)
        .bindClick(options, "RestartGame");
    ui::button(card, "MainMenuButton", "MENU", {0.5f, 0.5f}, {kColumn, kNavigationY}, kHalfButton,
               Palette::buttonDark, 28)
        .bindClick(options, "MainMenu");

    const std::tuple<const char*, const char*, VX_ImageEffectsToggle::Option> graphics[] = {
        {"BloomToggle", "BLOOM", VX_ImageEffectsToggle::Option::Bloom},
        {"LensFlareToggle", "LENS FLARES", VX_ImageEffectsToggle::Option::LensFlare},
        {"LightsToggle", "HQ LIGHTS", VX_ImageEffectsToggle::Option::HQLights}};
    int slot = 0;
    const auto toggleAt = [&](int i) {
        return engine::Vector2{i % 2 == 0 ? -kColumn : kColumn,
                               kFirstToggleY - kToggleSpacing * float(i / 2)};
    };
    for (const auto& [name, text, option] : graphics) {
        auto& button = ui::button(card, name, text, {0.5f, 0.5f}, toggleAt(slot++), kToggleButton,
                                  Palette::buttonDark, 20);
        auto& toggle = button.gameObject().add<VX_ImageEffectsToggle>();
        toggle.option = option;
        // The dot shows while the option is on.
        toggle.onMark = &ui::panel(button.gameObject().transform(), "On", {1.f, 0.5f}, {-16, 0}, {14, 14},
                                   Palette::health)
                             .gameObject();
        button.bindClick(toggle, "Toggle");
    }
    // The settings panel binds it.
    auto& settings = ui::button(card, "SettingsButton", "SETTINGS", {0.5f, 0.5f}, toggleAt(slot),
                                kToggleButton, Palette::buttonDark, 20);

    for (int i = 0; i < int(links::kSiblingGames.size()); ++i)
        ui::button(card, "PromoButton" + std::to_string(i + 1), "MORE GAMES " + std::to_string(i + 1),
                   {0.5f, 0.5f}, {kPromoSpacing * float(i - 1), kPromoY}, {kPromoWidth, 46},
                   Palette::buttonDark, 15)
            .bindClick(gp, "OpenPromo", i);

    options.pausedMenu = &hidden(menu.gameObject());
    options.pausedButtons = &hidden(buttons);
    return settings;
}

} // namespace content::gameplay
