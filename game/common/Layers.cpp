/*
 * Makes the trigger layer and the rail backing ignore each of the 32 physics layers except the
 * player car's.
 */
#include "game/common/Layers.h"

#include "engine/physics/Physics.h"

namespace game::layers {

void setUpCollisions() {
    for (int layer = 0; layer < 32; ++layer) {
        engine::Physics::ignoreLayerCollision(kPlayerCarTriggers, layer, layer != kPlayerCar);
        engine::Physics::ignoreLayerCollision(kRailBacking, layer, layer != kPlayerCar);
    }
}

} // namespace game::layers
