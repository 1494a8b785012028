#pragma once
// The enemy cars the wave director sends, and the free car of the helicopter-escape level.
#include "engine/core/Engine.h"

namespace content {

struct EnemyCarTemplates {
    engine::Template simpleCar, simplePair, deathCar, deathPair, bossCar, freeCar;
};
const EnemyCarTemplates& enemyCarTemplates();

} // namespace content
