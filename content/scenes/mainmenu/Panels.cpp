// The panels that open over the menu screens: settings, rate us and the daily reward. Each has
// its own close control and a veil that keeps taps off the screen beneath.
#include "content/scenes/mainmenu/MainMenuParts.h"
#include "content/sound/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/rewards/RewardButtonScript.h"
#include "game/shell/Product.h"

namespace content::mainmenu {
namespace {
const engine::Color kTick{0.30f, 0.90f, 0.40f, 1.f};

engine::Transform& modal(const std::string& name, engine::Vector2 size, const std::string& title) {
    auto& canvas = menuCanvas(name, kModalSort);
    auto& root = canvas.gameObject().transform();
    veil(root);
    auto& box = ui::panel(root, "Box", {0.5f, 0.5f}, {0, 0}, size, kCard);
    auto& b = box.gameObject().transform();
    ui::label(b, "Title", title, {0.5f, 1.f}, {0, -50}, {size.x - 40, 60}, 42).fontStyle =
        engine::FontStyle::Bold;
    canvas.gameObject().setActive(false);
    return b;
}

// A setting's row: its name and two choices, each with the tick that shows while it holds.
void settingRow(engine::Transform& box, VX_MainMenuHandler& menu, const std::string& name, float y,
                const char* onText, const char* onOp, engine::Ref<engine::GameObject>& onTick,
                const char* offText, const char* offOp, engine::Ref<engine::GameObject>& offTick,
                const char* onTickName, const char* offTickName) {
    using ui::Palette;
    ui::label(box, name + "Label", name, {0.f, 1.f}, {150, y}, {240, 50}, 30, engine::TextAnchor::MiddleLeft);
    auto choice = [&](const char* text, const char* op, float x, const char* tick,
                      engine::Ref<engine::GameObject>& field) {
        auto& b = ui::button(box, name + text, text, {0.f, 1.f}, {x, y}, {190, 76}, Palette::buttonDark, 28);
        b.bindClick(menu, op);
        auto& mark = ui::panel(b.gameObject().transform(), tick, {0.5f, 0.f}, {0, 5}, {190, 10}, kTick);
        mark.raycastTarget = false;
        field = &mark.gameObject();
    };
    choice(onText, onOp, 400, onTickName, onTick);
    choice(offText, offOp, 610, offTickName, offTick);
}
} // namespace

void buildModalPanels(VX_MainMenuHandler& menu) {
    using ui::Palette;
    auto& settings = modal("SettingsPanel", {760, 480}, "SETTINGS");
    settingRow(settings, menu, "MUSIC", -140, "ON", "Music_ON", menu.MusicOnTick, "OFF", "Music_OFF",
               menu.MusicOffTick, "MusicOnTick", "MusicOffTick");
    settingRow(settings, menu, "SOUND", -236, "ON", "Sound_ON", menu.VolumeOnTick, "OFF", "Sound_OFF",
               menu.VolumeOffTick, "VolumeOnTick", "VolumeOffTick");
    settingRow(settings, menu, "STEERING", -332, "TILT", "Tilt_ON", menu.ControltiltTick, "BUTTONS",
               "Tilt_OFF", menu.ControlButtonTick, "ControltiltTick", "ControlButtonTick");
    ui::button(settings, "CloseButton", "CLOSE", {0.5f, 0.f}, {0, 60}, {240, 80}, Palette::button, 32)
        .bindClick(menu, "EnableMenu", std::string("SettingsPanel"));

    auto& rate = modal("RateUsPanel", {700, 380}, "ENJOYING THE GAME?");
    ui::label(rate, "Line", "Five stars keep new cars coming.", {0.5f, 1.f}, {0, -130}, {640, 44}, 28,
              engine::TextAnchor::MiddleCenter, kDim);
    auto& rateNow = ui::button(rate, "RateButton", "RATE 5 STARS", {0.5f, 0.f}, {-150, 80}, {280, 88},
                               Palette::button, 30);
    rateNow.bindClick(menu, "RateusPanelLinkopen").bindClick(menu, "RateusPanelLinkBtn");
    rateNow.bindClick(menu, "EnableMenu", std::string("RateUsPanel"));
    auto& later =
        ui::button(rate, "LaterButton", "LATER", {0.5f, 0.f}, {150, 80}, {240, 88}, Palette::buttonDark, 30);
    later.bindClick(menu, "RateusPanelLinkClose").bindClick(menu, "EnableMenu", std::string("RateUsPanel"));

    auto& daily = modal("DailyRewardPanel", {620, 400}, "DAILY REWARD");
    ui::label(daily, "Amount", "+ 3,000 CASH", {0.5f, 0.5f}, {0, 20}, {560, 80}, 56,
              engine::TextAnchor::MiddleCenter, kGold)
        .fontStyle = engine::FontStyle::Bold;
    auto& chime = engine::createObject("CollectSound", &daily);
    auto& source = chime.add<engine::AudioSource>();
    source.clip = sound::winJingle();
    source.setEnabled(false);
    auto& collect =
        ui::button(daily, "CollectButton", "COLLECT", {0.5f, 0.f}, {0, 70}, {280, 92}, kGreen, 34);
    auto& closer = collect.gameObject().add<RewardButtonScript>();
    closer.RewardUi = &daily.parent()->gameObject();
    closer.CollectButtonSound = &chime;
    collect.bindClick(closer, "RewardButtonPress");
    menu.DailyReward = &daily.parent()->gameObject();
}

} // namespace content::mainmenu
