#pragma once
// Applies the sound-effects setting to a group of audio sources: full volume while "Sound" is
// on, silent otherwise.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

#include <vector>

class SoundOnOff : public engine::Behaviour {
public:
    HG_COMPONENT(SoundOnOff)
    using Sources = std::vector<engine::Ref<engine::AudioSource>>;
    static inline engine::Ref<SoundOnOff> Instance;

    HG_FIELD(Sources, audios);

    static void describe(engine::Operations<SoundOnOff>& ops);

    void start() override;
    void SetSoundVolume();
};
