/*
 * Reads three saved settings and shows one tick of each on/off pair.
 */
#pragma once
// The ticks of a settings panel, the menu's and the run's alike: each pair shows its saved key.
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/shell/SavedState.h"

// All arguments share one type, so a swapped pair compiles and shows the opposite tick; keep the
// order on, off.
inline void showSettingTicks(const engine::Ref<engine::GameObject>& musicOn,
                             const engine::Ref<engine::GameObject>& musicOff,
                             const engine::Ref<engine::GameObject>& soundOn,
                             const engine::Ref<engine::GameObject>& soundOff,
                             const engine::Ref<engine::GameObject>& tiltOn,
                             const engine::Ref<engine::GameObject>& buttonsOn) {
    // Both ticks are set from one value, so they stay opposite; either may be absent.
    const auto pair = [](const engine::Ref<engine::GameObject>& on,
                         const engine::Ref<engine::GameObject>& off, bool value) {
        if (auto* g = on.get()) g->setActive(value);
        if (auto* g = off.get()) g->setActive(!value);
    };
    pair(musicOn, musicOff, engine::Prefs::getInt(SavedState::Music) == 1);
    pair(soundOn, soundOff, engine::Prefs::getInt(SavedState::Sound) == 1);
    // ControllerType 1 shows tiltOn, while another value, 0 for example, shows buttonsOn.
    pair(tiltOn, buttonsOn, engine::Prefs::getInt(SavedState::ControllerType) == 1);
}
