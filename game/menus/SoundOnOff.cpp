/*
 * Registers itself at start and sets its sources to 1 or 0 from the saved setting. There is no
 * per-frame check, so whoever changes the setting must call SetSoundVolume, reached through
 * Instance, for it to be heard.
 */
#include "game/menus/SoundOnOff.h"

#include "engine/prefs/Prefs.h"
#include "game/common/SharedStatics.h"
#include "game/shell/SavedState.h"

void SoundOnOff::describe(engine::Operations<SoundOnOff>& ops) {
    ops.computed("Instance", [](const SoundOnOff&) { return SoundOnOff::Instance; });
    ops.operation("SetSoundVolume", &SoundOnOff::SetSoundVolume);
}

void SoundOnOff::start() {
    Instance = this;
    SetSoundVolume();
}

void SoundOnOff::SetSoundVolume() {
    const float volume = engine::Prefs::getInt(SavedState::Sound) == 1 ? 1.f : 0.f;
    for (auto& source : audios)
        if (auto* s = source.get()) s->volume = volume;
}

namespace {
// Back to their start-of-program values, for tests only.
const game::SharedStatics kSoundOnOffStatics{[] { SoundOnOff::Instance.reset(); }};
} // namespace
