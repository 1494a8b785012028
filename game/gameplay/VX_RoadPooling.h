#pragma once
// The road under the player's car: a row of road pieces along +z. A piece that falls behind the
// car by more than one piece length moves to the front of the row, so the road never ends.
#include "engine/core/Engine.h"

#include <vector>

class VX_RoadPooling : public engine::Behaviour {
public:
    HG_COMPONENT(VX_RoadPooling)
    HG_FIELD(std::vector<engine::Ref<engine::GameObject>>, pieces);
    HG_FIELD(float, pieceLength, 100.f);
    // The object the road follows; the gameplay controller's player when empty.
    HG_FIELD(engine::Ref<engine::Transform>, target);

    void lateUpdate() override;
};
