#include "game/gameplay/VX_RoadPooling.h"

#include "game/gameplay/VX_GamePlayHandler.h"

#include <algorithm>
#include <cmath>

void VX_RoadPooling::lateUpdate() {
    engine::Transform* follow = target.get();
    if (!follow)
        if (auto* gp = VX_GamePlayHandler::Instance.get())
            if (auto* car = gp->player.get()) follow = &car->transform();
    if (!follow || pieces.empty() || pieceLength <= 0.f) return;

    const float carZ = follow->position().z - std::max(keepBehind, 0.f);
    const float rowLength = pieceLength * float(pieces.size());
    for (auto& ref : pieces) {
        auto* piece = ref.get();
        if (!piece) continue;
        auto p = piece->transform().position();
        if (p.z + pieceLength >= carZ) continue;
        // Whole row lengths at once, counted rather than stepped: far down the road a float no
        // longer grows by one row length, and a car placed far ahead still finds road under it.
        const double behind = double(carZ) - (double(p.z) + pieceLength);
        p.z = float(double(p.z) + std::ceil(behind / rowLength) * rowLength);
        piece->transform().setPosition(p);
    }
}
