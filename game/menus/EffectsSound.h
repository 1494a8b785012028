#pragma once
// The sound-effects setting in a run: every effect source of the loaded scenes is muted while
// "Sound" is off, those made during the run too (cars, guns, explosions). The music it leaves to
// the music setting.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

#include <vector>

class EffectsSound : public engine::Behaviour {
public:
    HG_COMPONENT(EffectsSound)
    using Sources = std::vector<engine::Ref<engine::AudioSource>>;
    // How often new sources are looked for, in seconds of real time.
    static constexpr float kSweep = 0.25f;

    HG_FIELD(Sources, music); // left alone
    HG_FIELD(bool, soundOn, true);

    static void describe(engine::Operations<EffectsSound>& ops) {
        ops.operation("ApplySound", &EffectsSound::ApplySound);
    }

    void start() override;
    void update() override;
    // Whatever stays after the run (the game manager's voice) gets its sound back.
    void onDestroy() override;
    // Reads "Sound" and mutes or unmutes every effect source now.
    void ApplySound();

private:
    float since_ = 0.f;
};
