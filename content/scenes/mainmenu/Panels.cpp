// The panels that open over the menu screens: rate us and the daily reward. Each has its own close
// control and a veil that keeps taps off the screen beneath.
#include "content/scenes/mainmenu/MainMenuParts.h"
#include "content/sound/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/rewards/RewardButtonScript.h"
#include "game/shell/Product.h"

namespace content::mainmenu {
// Builds both panels through modal(), which hands back the content box to fill; the panel object
// proper is that box's parent. The handler keeps a reference to the daily panel alone, while the
// rate panel's buttons identify theirs by name.
void buildModalPanels(VX_MainMenuHandler& menu) {
    using ui::Palette;
    auto& rate = modal("RateUsPanel", {700, 380}, "ENJOYING THE GAME?");
    ui::label(rate, "Line", "Five stars keep new cars coming.", {0.5f, 1.f}, {0, -130}, {640, 44}, 28,
              engine::TextAnchor::MiddleCenter, kDim);
    auto& rateNow = ui::button(rate, "RateButton", "RATE 5 STARS", {0.5f, 0.f}, {-150, 80}, {280, 88},
                               Palette::button, 30);
    rateNow.bindClick(menu, "RateusPanelLinkopen").bindClick(menu, "RateusPanelLinkBtn");
    // The string repeats the name given to modal() above, so a rename has to reach both buttons as
    // well.
    rateNow.bindClick(menu, "EnableMenu", std::string("RateUsPanel"));
    auto& later =
        ui::button(rate, "LaterButton", "LATER", {0.5f, 0.f}, {150, 80}, {240, 88}, Palette::buttonDark, 30);
    later.bindClick(menu, "RateusPanelLinkClose").bindClick(menu, "EnableMenu", std::string("RateUsPanel"));

    auto& daily = modal("DailyRewardPanel", {620, 400}, "DAILY REWARD");
    ui::label(daily, "Amount", "+ 3,000 CASH", {0.5f, 0.5f}, {0, 20}, {560, 80}, 56,
              engine::TextAnchor::MiddleCenter, kGold)
        .fontStyle = engine::FontStyle::Bold;
    // buildSettingsPanel looks this object up as DailyRewardPanel/Box/CollectSound to put its
    // source on the sound switch's list. Name and parent must stay as they are, and this panel has
    // to exist before the settings are built.
    auto& chime = engine::createObject("CollectSound", &daily);
    auto& source = chime.add<engine::AudioSource>();
    source.clip = sound::winJingle();
    source.setEnabled(false);
    auto& collect =
        ui::button(daily, "CollectButton", "COLLECT", {0.5f, 0.f}, {0, 70}, {280, 92}, kGreen, 34);
    auto& closer = collect.gameObject().add<RewardButtonScript>();
    // The panel above the box, the same object the handler keeps as DailyReward.
    closer.RewardUi = &daily.parent()->gameObject();
    closer.CollectButtonSound = &chime;
    collect.bindClick(closer, "RewardButtonPress");
    menu.DailyReward = &daily.parent()->gameObject();
}

} // namespace content::mainmenu
