#pragma once
// What both enemy damage managers do the same way around a kill: finding the player, the death
// effects, the kill count and the request for the next enemy (counted in twos while pairs come).
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

class VX_PlayerHandler;

namespace enemy_kill {

// The player's car and its handler, looked up by the "Player" tag while not yet known.
void findPlayer(engine::Ref<engine::GameObject>& player, engine::Ref<VX_PlayerHandler>& handler);
// The sound and the effect that start a death, at the enemy's pose.
void deathEffects(const engine::GameObject& enemy, const engine::AudioClipPtr& crash,
                  const engine::Template& effect);
// One more enemy destroyed by the player.
void countKill(const engine::Ref<VX_PlayerHandler>& handler);
// While pairs are being sent: counts this death of the pair and asks for the next enemy on the
// second. Otherwise asks for the next enemy when `spawn` is set. False when neither applied, so
// the caller removes its enemy.
bool requestNext(bool spawn);

} // namespace enemy_kill
