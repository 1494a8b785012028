#include "game/menus/EffectsSound.h"

#include "engine/prefs/Prefs.h"
#include "game/shell/SavedState.h"

#include <algorithm>

namespace {
// Every audio source of the loaded scenes, switched-off ones included. The sweep runs four times a
// second over every object of a run, so it matches each component's type table (an audio source
// or a kind of one) instead of trying a cast on every component.
std::vector<engine::AudioSource*> allSources() {
    const engine::TypeInfo* wanted = &engine::typeInfo<engine::AudioSource>();
    std::vector<engine::AudioSource*> out;
    engine::World::current().forEachObject([&](engine::GameObject& g) {
        for (const auto& c : g.components())
            for (const engine::TypeInfo* t = &c->typeInfo(); t; t = t->base)
                if (t == wanted) {
                    out.push_back(static_cast<engine::AudioSource*>(c.get()));
                    break;
                }
    });
    return out;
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
