// The pause menu: it dims the whole run; resume, restart and menu buttons, one button per sibling
// game's store page, and the graphics toggles with an on mark.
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
constexpr float kFirstToggleY = -150.f; // below the dashboard
constexpr float kToggleSpacing = 70.f;
// The promo row sits between the steering buttons and the fire buttons, clear of both.
constexpr float kPromoWidth = 160.f, kPromoSpacing = 170.f;
} // namespace

void buildPausePanel(VX_GamePlayHandler& gp) {
    using ui::hidden;
    using ui::Palette;
    auto& pauseCanvas = ui::canvas("PauseCanvas", kPauseSortOrder);
    auto& proot = pauseCanvas.gameObject().transform();
    auto& options = pauseCanvas.gameObject().add<VX_OptionsHandler>();
    // The dim reaches every edge, however wide the screen.
    auto& menu = ui::stretched(proot, "PausedMenu").add<engine::Image>();
    menu.color = kDim;
    auto& title = ui::panel(menu.gameObject().transform(), "TitlePanel", {0.5f, 0.5f}, {0, 60}, {560, 180});
    ui::label(title.gameObject().transform(), "Title", "PAUSED", {0.5f, 0.5f}, {0, 0}, {500, 100}, 64);
    auto& buttons = ui::stretched(proot, "PausedButtons");
    ui::button(buttons.transform(), "ResumeButton", "RESUME", {0.5f, 0.5f}, {0, -120}, {260, 80})
        .bindClick(options, "ResumeGame");
    ui::button(buttons.transform(), "RestartButton", "RESTART", {0.5f, 0.5f}, {-280, -120}, {240, 80},
               Palette::buttonDark)
        .bindClick(options, "RestartGame");
    ui::button(buttons.transform(), "MainMenuButton", "MENU", {0.5f, 0.5f}, {280, -120}, {240, 80},
               Palette::buttonDark)
        .bindClick(options, "MainMenu");
    for (int i = 0; i < int(links::kSiblingGames.size()); ++i)
        ui::button(buttons.transform(), "PromoButton" + std::to_string(i + 1),
                   "MORE GAMES " + std::to_string(i + 1), {0.5f, 0.f},
                   {-kPromoSpacing + kPromoSpacing * float(i), 60}, {kPromoWidth, 56}, Palette::buttonDark,
                   18)
            .bindClick(gp, "OpenPromo", i);

    const std::tuple<const char*, const char*, VX_ImageEffectsToggle::Option> graphics[] = {
        {"BloomToggle", "BLOOM", VX_ImageEffectsToggle::Option::Bloom},
        {"LensFlareToggle", "LENS FLARES", VX_ImageEffectsToggle::Option::LensFlare},
        {"LightsToggle", "HQ LIGHTS", VX_ImageEffectsToggle::Option::HQLights}};
    float y = kFirstToggleY;
    for (const auto& [name, text, option] : graphics) {
        auto& button = ui::button(buttons.transform(), name, text, {1.f, 1.f}, {-150, y}, {250, 56},
                                  Palette::buttonDark, 22);
        auto& toggle = button.gameObject().add<VX_ImageEffectsToggle>();
        toggle.option = option;
        // The dot shows while the option is on.
        toggle.onMark = &ui::panel(button.gameObject().transform(), "On", {1.f, 0.5f}, {-22, 0}, {16, 16},
                                   Palette::health)
                             .gameObject();
        button.bindClick(toggle, "Toggle");
        y -= kToggleSpacing;
    }
    options.pausedMenu = &hidden(menu.gameObject());
    options.pausedButtons = &hidden(buttons);
}

} // namespace content::gameplay
