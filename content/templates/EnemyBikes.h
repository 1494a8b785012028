#pragma once
// Enemy motorbikes: a single rider and a pair, each rider aiming his gun arm at the player.
#include "engine/core/Engine.h"

namespace content {

struct EnemyBikeTemplates {
    engine::Template bike, bikePair;
};
const EnemyBikeTemplates& enemyBikeTemplates();

} // namespace content
