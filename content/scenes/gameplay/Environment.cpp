// The gameplay scene's road: the pooled road the car drives on, bare beside its gravel strip so
// the environment theme dresses the land, and the spawn point.
#include "content/scenes/Props.h"
#include "content/scenes/gameplay/GameplayParts.h"
#include "game/gameplay/VX_RoadPooling.h"

namespace content::gameplay {
namespace {
constexpr int kRoadPieces = 6;
constexpr float kRoadStart = -100.f;
// Every view of the car camera watches from less than 10 m behind the car: road kept well behind
// that keeps the road's start, its edge and the rail ends out of every frame.
constexpr float kRoadBehindTheCar = 30.f;
} // namespace

engine::Transform& buildEnvironment() {
    auto& road = engine::createObject("Road");
    auto& pool = road.add<VX_RoadPooling>();
    pool.pieceLength = props::kPieceLength;
    pool.keepBehind = kRoadBehindTheCar;
    for (int i = 0; i < kRoadPieces; ++i)
        pool.pieces.push_back(&props::bareRoadPiece(
            "RoadPiece" + std::to_string(i), kRoadStart + props::kPieceLength * float(i), &road.transform()));

    auto& spawn = engine::createObject("SpawnPoint");
    spawn.transform().setPosition(kSpawnPoint);
    return spawn.transform();
}

} // namespace content::gameplay
