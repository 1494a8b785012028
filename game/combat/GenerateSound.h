#pragma once
// A one-shot sound object: plays one of its clips, then its second source a moment later, and
// goes away on its own.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

#include <vector>

class GenerateSound : public engine::Behaviour {
public:
    HG_COMPONENT(GenerateSound)
    HG_FIELD(std::vector<engine::AudioClipPtr>, clipsize);
    HG_FIELD(engine::Ref<engine::AudioSource>, DeathSource);
    HG_FIELD(engine::Ref<engine::AudioSource>, DeathSource2);

    static constexpr float kLife = 10.f;
    static constexpr float kSecondDelay = 0.4f; // game time

    void start() override {
        engine::destroy(gameObject(), kLife);
        if (clipsize.empty()) return;
        if (auto* source = DeathSource.get())
            source->playOneShot(clipsize[size_t(engine::Random::range(0, int(clipsize.size())))], 1.f);
        startRoutine(second());
    }

private:
    engine::Routine second() {
        co_await engine::seconds(kSecondDelay);
        if (auto* source = DeathSource2.get()) source->play();
    }
};
