// The menu's settings: music, sound and steering, each with the tick of the choice that holds.
// Under music and under sound a volume slider shows while that setting is on; it lives with the
// setting's on tick, so a switched-off setting stays silent whatever its slider says. The sound
// switch covers the menu's own effect sounds: the garage arrows' clicks and the collect chime.
#include "content/scenes/mainmenu/MainMenuParts.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Slider.h"
#include "game/menus/SetMusicVolume.h"
#include "game/menus/SoundOnOff.h"
#include "game/menus/VX_MainMenuHandler.h"

namespace content::mainmenu {
namespace {
const engine::Color kTick{0.30f, 0.90f, 0.40f, 1.f};
const engine::Color kTrack{0.f, 0.f, 0.f, 0.6f};
const engine::Vector2 kBoxSize{760, 600};
constexpr float kOnX = 400, kOffX = 610, kLabelX = 150;
const engine::Vector2 kChoiceSize{190, 76};
const engine::Vector2 kTrackSize{400, 16};
const engine::Vector2 kHandleSize{26, 40};
constexpr float kSliderBelow = 66;        // from the row's middle to its slider's
constexpr float kMenuMusicVolume = 0.25f; // where the music plays while on, so opening changes nothing

// A setting's row: its name and two choices. Each choice's tick is a group over the whole box
// holding the tick mark under its button; what else shows with the choice joins the group.
engine::Transform& settingRow(engine::Transform& box, VX_MainMenuHandler& menu, const std::string& name,
                              float y, const char* onText, const char* onOp,
                              engine::Ref<engine::GameObject>& onTick, const char* offText, const char* offOp,
                              engine::Ref<engine::GameObject>& offTick, const char* onTickName,
                              const char* offTickName) {
    using ui::Palette;
    ui::label(box, name + "Label", name, {0.f, 1.f}, {kLabelX, y}, {240, 50}, 30,
              engine::TextAnchor::MiddleLeft);
    auto choice = [&](const char* text, const char* op, float x, const char* tick,
                      engine::Ref<engine::GameObject>& field) -> engine::Transform& {
        ui::button(box, name + text, text, {0.f, 1.f}, {x, y}, kChoiceSize, Palette::buttonDark, 28)
            .bindClick(menu, op);
        auto& group = ui::stretched(box, tick);
        ui::panel(group.transform(), "Mark", {0.f, 1.f}, {x, y - kChoiceSize.y * 0.5f + 5},
                  {kChoiceSize.x, 10}, kTick)
            .raycastTarget = false;
        field = &group;
        return group.transform();
    };
    auto& on = choice(onText, onOp, kOnX, onTickName, onTick);
    choice(offText, offOp, kOffX, offTickName, offTick);
    return on;
}

// A volume slider under a row, from silent (left) to full (right).
engine::GameObject& volumeSlider(engine::Transform& group, const std::string& name, float rowY, float value) {
    const float y = rowY - kSliderBelow;
    ui::label(group, name + "Label", "VOLUME", {0.f, 1.f}, {kLabelX + 20, y}, {200, 40}, 22,
              engine::TextAnchor::MiddleLeft, kDim);
    auto& track = ui::panel(group, name, {0.f, 1.f}, {(kOnX + kOffX) * 0.5f, y}, kTrackSize, kTrack);
    auto& t = track.gameObject().transform();
    auto& fill = ui::stretched(t, "Fill");
    auto& fillImage = fill.add<engine::Image>();
    fillImage.color = kTick;
    fillImage.raycastTarget = false;
    auto& handle = ui::panel(t, "Handle", {0.f, 0.5f}, {0, 0}, kHandleSize, ui::Palette::text);
    handle.raycastTarget = false;
    auto& slider = track.gameObject().add<engine::Slider>();
    slider.fillRect = fill.getComponent<engine::RectTransform>();
    slider.handleRect = handle.gameObject().getComponent<engine::RectTransform>();
    slider.setValue(value);
    return track.gameObject();
}

engine::AudioSource* sourceAt(const char* path) {
    auto* go = engine::World::current().find(path, true);
    return go ? go->getComponent<engine::AudioSource>() : nullptr;
}
} // namespace

void buildSettingsPanel(VX_MainMenuHandler& menu) {
    using ui::Palette;
    constexpr float kMusicY = -130, kSoundY = -270, kSteeringY = -400;
    auto& settings = modal("SettingsPanel", kBoxSize, "SETTINGS");
    auto& musicOn = settingRow(settings, menu, "MUSIC", kMusicY, "ON", "Music_ON", menu.MusicOnTick, "OFF",
                               "Music_OFF", menu.MusicOffTick, "MusicOnTick", "MusicOffTick");
    auto& soundOn = settingRow(settings, menu, "SOUND", kSoundY, "ON", "Sound_ON", menu.VolumeOnTick, "OFF",
                               "Sound_OFF", menu.VolumeOffTick, "VolumeOnTick", "VolumeOffTick");
    settingRow(settings, menu, "STEERING", kSteeringY, "TILT", "Tilt_ON", menu.ControltiltTick, "BUTTONS",
               "Tilt_OFF", menu.ControlButtonTick, "ControltiltTick", "ControlButtonTick");
    ui::button(settings, "CloseButton", "CLOSE", {0.5f, 0.f}, {0, 60}, {240, 80}, Palette::button, 32)
        .bindClick(menu, "EnableMenu", std::string("SettingsPanel"));

    auto* next = sourceAt("MenuCanvas/GaragePanel/NextCarSound");
    auto* previous = sourceAt("MenuCanvas/GaragePanel/PreviousCarSound");
    auto& music = volumeSlider(musicOn, "MusicVolume", kMusicY, kMenuMusicVolume);
    auto& musicVolume = music.add<SetMusicVolume>();
    musicVolume.Music = menu.gameObject().getComponent<engine::AudioSource>();
    musicVolume.slider = &music;
    auto& effects = volumeSlider(soundOn, "EffectsVolume", kSoundY, 1.f);
    auto& effectsVolume = effects.add<SetMusicVolume>();
    effectsVolume.NextSound = next;
    effectsVolume.PreSound = previous;
    effectsVolume.soundslider = &effects;

    auto& sounds = menu.gameObject().add<SoundOnOff>();
    sounds.audios = {next, previous, sourceAt("DailyRewardPanel/Box/CollectSound")};
}

} // namespace content::mainmenu
