#include "game/menus/EffectsSound.h"

#include "engine/prefs/Prefs.h"
#include "game/shell/SavedState.h"

#include <algorithm>

namespace {
// Every audio source of the loaded scenes, switched-off ones and ones never woken included. The
// sweep runs four times a second, so it reads the world's list of sources instead of walking
// every object of the run.
std::vector<engine::AudioSource*> allSources() {
    return engine::World::current().componentsOfType<engine::AudioSource>();
}
} // namespace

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
    for (auto* source : allSources()) {
        const bool isMusic =
            std::any_of(music.begin(), music.end(), [source](const auto& m) { return m.get() == source; });
        if (!isMusic) source->mute = !soundOn;
    }
}

void EffectsSound::onDestroy() {
    for (auto* source : allSources())
        source->mute = false;
}
