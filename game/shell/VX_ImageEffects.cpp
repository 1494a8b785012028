/*
 * Carries the graphics options from the saved keys to the renderer. VX_ImageEffects fills in
 * absent keys and applies them in ApplyEffects; a VX_ImageEffectsToggle flips one key and then
 * calls that same method. The keys are the state the two classes share, and whichever writes an
 * absent key first decides its starting value, since writeIfAbsent leaves a present key alone.
 */
#include "game/shell/VX_ImageEffects.h"

#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSettings.h"
#include "game/shell/SavedState.h"
#include "game/shell/VX_GameProperties.h"

using engine::Prefs;

namespace {
void writeIfAbsent(const char* key, int value) {
    if (!Prefs::hasKey(key)) Prefs::setInt(key, value);
}
} // namespace

void VX_ImageEffects::describe(engine::Operations<VX_ImageEffects>& ops) {
    ops.operation("ApplyEffects", &VX_ImageEffects::ApplyEffects);
}

void VX_ImageEffects::awake() {
    const auto& defaults = VX_GameProperties::instance();
    writeIfAbsent(SavedState::Bloom, defaults._defaultBloom ? 1 : 0);
    writeIfAbsent(SavedState::HQLights, defaults._defaultLights ? 1 : 0);
    writeIfAbsent(SavedState::LensFlare, defaults._defaultFlares ? 1 : 0);
    ApplyEffects();
}

void VX_ImageEffects::ApplyEffects() {
    auto& world = gameObject().world();
    // The search runs only while the reference is empty, so an effect already assigned or found
    // earlier is kept.
    if (!bloom) bloom = world.findObjectOfType<engine::Bloom>(true);
    if (!lensFlares) lensFlares = world.findObjectOfType<engine::LensFlares>(true);
    // Only exactly 1 means on; a stored 2 switches the effect off.
    if (auto* b = bloom.get()) b->setEnabled(Prefs::getInt(SavedState::Bloom) == 1);
    if (auto* f = lensFlares.get()) f->setEnabled(Prefs::getInt(SavedState::LensFlare) == 1);
    engine::QualitySettings::pixelLightCount =
        Prefs::getInt(SavedState::HQLights) == 1 ? kHighQualityLights : 0;
}

void VX_ImageEffectsToggle::describe(engine::Operations<VX_ImageEffectsToggle>& ops) {
    ops.operation("Toggle", &VX_ImageEffectsToggle::Toggle);
}

const char* VX_ImageEffectsToggle::keyOf(Option o) {
    switch (o) {
    case Option::Bloom:
        return SavedState::Bloom;
    case Option::LensFlare:
        return SavedState::LensFlare;
    case Option::HQLights:
        return SavedState::HQLights;
    }
    return SavedState::Bloom;
}

int VX_ImageEffectsToggle::defaultOf(Option o) { return o == Option::LensFlare ? 1 : 0; }

void VX_ImageEffectsToggle::start() {
    writeIfAbsent(keyOf(option), defaultOf(option));
    showMark();
}

void VX_ImageEffectsToggle::Toggle() {
    const char* key = keyOf(option);
    const int v = Prefs::getInt(key);
    // 1 - v turns 0 into 1 and 1 into 0; without the test a stored 50 would become -49.
    if (v == 0 || v == 1) Prefs::setInt(key, 1 - v);
    // The key must be written before this call, because ApplyEffects reads it back from the store.
    if (auto* effects = gameObject().world().findObjectOfType<VX_ImageEffects>(true)) effects->ApplyEffects();
    showMark();
}

void VX_ImageEffectsToggle::showMark() {
    // Reads the key again instead of trusting the press, so the mark matches what is saved.
    if (auto* mark = onMark.get()) mark->setActive(Prefs::getInt(keyOf(option)) == 1);
}
