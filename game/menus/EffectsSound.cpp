#include "game/menus/EffectsSound.h"

#include "engine/prefs/Prefs.h"
#include "game/shell/SavedState.h"

#include <algorithm>

void EffectsSound::start() { ApplySound(); }

void EffectsSound::update() {
    since_ += engine::Time::unscaledDeltaTime();
    const bool on = engine::Prefs::getInt(SavedState::Sound) == 1;
    if (on == soundOn && since_ < kSweep) return;
    ApplySound();
}

void EffectsSound::ApplySound() {
    since_ = 0.f;
    soundOn = engine::Prefs::getInt(SavedState::Sound) == 1;
    for (auto* source : engine::findObjectsOfType<engine::AudioSource>(true)) {
        const bool isMusic =
            std::any_of(music.begin(), music.end(), [source](const auto& m) { return m.get() == source; });
        if (!isMusic) source->mute = !soundOn;
    }
}

void EffectsSound::onDestroy() {
    for (auto* source : engine::findObjectsOfType<engine::AudioSource>(true))
        source->mute = false;
}
