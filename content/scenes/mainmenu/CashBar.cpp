// The bar across the top of every menu screen: the player's cash, a free-cash video, the daily
// reward video and the settings.
#include "content/scenes/mainmenu/MainMenuParts.h"
#include "game/menus/VX_MainMenuHandler.h"

namespace content::mainmenu {
namespace {
const engine::Color kCashPill{0.05f, 0.06f, 0.09f, 0.85f};
const engine::Color kCoin{1.f, 0.78f, 0.15f, 1.f};
const engine::Color kVideo{0.20f, 0.62f, 0.95f, 1.f};
} // namespace

void buildCashBar(VX_MainMenuHandler& menu) {
    using ui::Palette;
    // The canvas name and the button name below form the path "CashBar/DailyRewardButton", which
    // buildDailyRewardClock looks up. It returns early when nothing is found, so renaming either
    // leaves the button without its countdown.
    auto& canvas = menuCanvas("CashBar", kBarSort);
    auto& root = canvas.gameObject().transform();

    // Positions are measured from the right edge: the pill is centred at -200 and 300 wide, so it
    // covers -350 to -50. The free-cash button (-580 to -360) and the daily button (-830 to -590)
    // follow to its left with gaps of 10, so widening one means moving its neighbours.
    auto& pill = ui::panel(root, "CashPill", {1.f, 1.f}, {-200, -48}, {300, 68}, kCashPill);
    auto& pillRoot = pill.gameObject().transform();
    ui::panel(pillRoot, "Coin", {0.f, 0.5f}, {38, 0}, {40, 40}, kCoin).raycastTarget = false;
    ui::label(pillRoot, "CoinMark", "$", {0.f, 0.5f}, {38, 0}, {40, 40}, 28, engine::TextAnchor::MiddleCenter,
              Palette::textDark)
        .fontStyle = engine::FontStyle::Bold;
    auto& cash = ui::label(pillRoot, "Cash", "0", {0.f, 0.5f}, {170, 0}, {200, 60}, 34,
                           engine::TextAnchor::MiddleRight, kGold);
    cash.fontStyle = engine::FontStyle::Bold;
    // The controller keeps a pointer to this label, whose "0" is just the starting text.
    menu.currency = &cash;

    ui::button(root, "FreeCashButton", "+ FREE CASH", {1.f, 1.f}, {-470, -48}, {220, 68}, kVideo, 24)
        .bindClick(menu, "FreeCoinsAd");
    ui::button(root, "DailyRewardButton", "DAILY REWARD", {1.f, 1.f}, {-710, -48}, {240, 68},
               Palette::buttonDark, 24)
        .bindClick(menu, "RewardVideoReward");
    ui::button(root, "SettingsButton", "SETTINGS", {0.f, 1.f}, {110, -48}, {200, 68}, Palette::buttonDark, 24)
        .bindClick(menu, "EnableMenu", std::string("SettingsPanel"));
}

} // namespace content::mainmenu
