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
        if (p.z + pieceLength < carZ) {
            // Whole row lengths at once, counted rather than stepped: far down the road a float no
            // longer grows by one row length, and a car placed far ahead still finds road under it.
            const double behind = double(carZ) - (double(p.z) + pieceLength);
            p.z = float(double(p.z) + std::ceil(behind / rowLength) * rowLength);
            piece->transform().setPosition(p);
            continue;
        }
        // A car that went back (reversed, thrown back by a crash) gets its road back behind it: a
        // piece beyond the row that would start at the kept stretch behind the car moves back.
        const double front = double(carZ) + rowLength - pieceLength;
        if (p.z <= front) continue;
        const double back = double(p.z) - std::ceil((double(p.z) - front) / rowLength) * rowLength;
        if (float(back) + pieceLength < carZ) continue; // lost to rounding far down the road
        p.z = float(back);
        piece->transform().setPosition(p);
    }
}
