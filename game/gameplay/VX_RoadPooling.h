#pragma once
// The road under the player's car: a row of road pieces along +z. A piece that lies wholly more
// than `keepBehind` behind the car moves to the front of the row, so the road never ends ahead and
// always reaches behind the camera that watches the car from behind; when the car goes back, the
// front pieces move behind it again.
#include "engine/core/Engine.h"

#include <vector>

class VX_RoadPooling : public engine::Behaviour {
public:
    HG_COMPONENT(VX_RoadPooling)
    HG_FIELD(std::vector<engine::Ref<engine::GameObject>>, pieces);
    HG_FIELD(float, pieceLength, 100.f);
    HG_FIELD(float, keepBehind, 0.f); // road kept behind the car, at least

    // The object the road follows; the gameplay controller's player when empty.
    HG_FIELD(engine::Ref<engine::Transform>, target);

    void lateUpdate() override;
};
