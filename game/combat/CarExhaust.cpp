/*
 * Drives flames, smoke, sound, boost air and camera view from the engine state and the nitro
 * button. exhaust() settles the smoke first and the nitro effects second, and returns at once when
 * there is no flame system.
 */
#include "game/combat/CarExhaust.h"

#include "engine/vehicle/VehicleSettings.h"
#include "game/combat/NosScript.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/presentation/VX_CarCamera.h"

namespace {
// Calls play() only on a system that is not playing, so repeated calls do not restart it.
// Switching off changes the emission flag alone.
void emit(engine::ParticleSystem* ps, bool on) {
    if (!ps) return;
    ps->emission.enabled = on;
    if (on && !ps->isPlaying()) ps->play();
}
void showBoostAir(bool on) {
    if (auto* handler = VX_PlayerHandler::Instance.get())
        if (auto* air = handler->BoostAir.get()) air->setActive(on);
}
void setView(float fov) {
    if (auto* cam = VX_CarCamera::Instance.get()) cam->tpsFOV = fov;
}
} // namespace

void CarExhaust::start() { NosRun = NosScript::Instance; }

void CarExhaust::exhaust(const State& s) {
    auto* ps = flame.get();
    if (!ps) return;
    auto* sound = flameSound.get();
    if (!s.engineRunning) {
        emit(ps, false);
        emit(smoke.get(), false);
        if (sound) sound->stop();
    } else {
        emit(smoke.get(), true);
    }
    const auto* nos = NosRun.get();
    const bool held = nos && nos->StartNos == NosScript::kHeld;
    if (!held) {
        emit(ps, false);
        setView(kNormalView);
        // With a roar playing, the first pass after release stops it and a later pass, finding it
        // silent, hides the boost air.
        if (sound && sound->isPlaying())
            sound->stop();
        else
            showBoostAir(false);
        return;
    }
    emit(ps, true);
    setView(kNitroView);
    // An input of exactly 0 already counts as boost; only negative input gives flameColor.
    ps->startColor = s.boostInput >= 0.f ? boostFlameColor : flameColor;
    // Skipped while the roar plays, so the clip is not picked again on each pass.
    if (sound && !sound->isPlaying()) {
        const auto& clips = engine::VehicleSettings::exhaustFlameClips;
        if (!clips.empty())
            sound->clip = clips[size_t(engine::Random::effects().range(0, int(clips.size())))];
        sound->play();
        showBoostAir(true);
    }
}
