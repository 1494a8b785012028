/*
 * Plays one randomly picked clip from the list at full volume each time the PlayTheSound operation
 * is called.
 */
#pragma once
// The voice of the right-hand car of a simple-car pair, played by the template's own events.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

#include <vector>

class DualSimpleEnemy_RightCarSound : public engine::Behaviour {
public:
    HG_COMPONENT(DualSimpleEnemy_RightCarSound)
    static inline engine::Ref<DualSimpleEnemy_RightCarSound> Instance;

    HG_FIELD(std::vector<engine::AudioClipPtr>, Voices);
    HG_FIELD(engine::Ref<engine::AudioSource>, Source);

    static void describe(engine::Operations<DualSimpleEnemy_RightCarSound>& ops) {
        ops.operation("PlayTheSound", &DualSimpleEnemy_RightCarSound::PlayTheSound);
    }
    // The copy that woke last takes over the shared reference.
    void awake() override { Instance = this; }
    void PlayTheSound() {
        auto* source = Source.get();
        // An empty list must stop here, since there would be no valid index to pick below.
        if (!source || Voices.empty()) return;
        // The pick relies on range leaving out its upper bound: three clips must give 0, 1 or 2.
        source->playOneShot(Voices[size_t(engine::Random::range(0, int(Voices.size())))], 1.f);
    }
};
