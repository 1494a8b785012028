#pragma once
// The settings panel of a run: music, sound effects and the steering method, each stored through
// the game manager and shown by its tick marks at once.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

class SettingPanel : public engine::Behaviour {
public:
    HG_COMPONENT(SettingPanel)
    HG_FIELD(engine::Ref<engine::GameObject>, ControlButtonTick);
    HG_FIELD(engine::Ref<engine::GameObject>, ControltiltTick);
    HG_FIELD(engine::Ref<engine::GameObject>, VolumeOnTick);
    HG_FIELD(engine::Ref<engine::GameObject>, VolumeOffTick);
    HG_FIELD(engine::Ref<engine::GameObject>, MusicOnTick);
    HG_FIELD(engine::Ref<engine::GameObject>, MusicOffTick);
    HG_FIELD(engine::Ref<engine::AudioSource>, BG);

    static void describe(engine::Operations<SettingPanel>& ops);

    void start() override;

    void SettingPanels();
    void Music_ON();
    void Music_OFF();
    void Sound_ON();
    void Sound_OFF();
    void Tilt_ON();
    void Tilt_OFF();
};
