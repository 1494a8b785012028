#pragma once
// Two volume sliders: one sets the music's volume, the other the two effect sounds' volume.
// The positions are not saved; each scene starts them where it placed them.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

class SetMusicVolume : public engine::Behaviour {
public:
    HG_COMPONENT(SetMusicVolume)
    HG_FIELD(engine::Ref<engine::AudioSource>, Music);
    HG_FIELD(engine::Ref<engine::GameObject>, slider);
    HG_FIELD(engine::Ref<engine::AudioSource>, NextSound);
    HG_FIELD(engine::Ref<engine::AudioSource>, PreSound);
    HG_FIELD(engine::Ref<engine::GameObject>, soundslider);

    static void describe(engine::Operations<SetMusicVolume>&) {}

    void update() override;
};
