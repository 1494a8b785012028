// The highway's traffic: the pool of civilian cars with the four lanes it puts them on, and the
// side barriers that push enemy cars back from the rails, riding along with the camera.
#include "content/templates/Traffic.h"
#include "content/scenes/Props.h"
#include "content/scenes/gameplay/GameplayParts.h"
#include "engine/physics/BoxCollider.h"
#include "game/world/VX_BarrierCollisionProtector1.h"
#include "game/world/trafficPosition.h"

namespace content::gameplay {
namespace {
// Barrier triggers just inside the rails, long enough to cover the stretch around the car.
constexpr float kBarrierInset = 1.f;
const engine::Vector3 kBarrierSize{2.f, 3.f, 80.f};
} // namespace

void buildTraffic(engine::GameObject& camera) {
    auto& go = engine::createObject("VX_TrafficPooling");
    auto& pool = go.add<VX_TrafficPooling>();
    for (int lane = 0; lane < props::kLanes; ++lane) {
        const float x = (float(lane) + 0.5f - float(props::kLanes) * 0.5f) * props::kLaneWidth;
        auto& line = engine::createObject("Line" + std::to_string(lane + 1), &go.transform());
        line.transform().setPosition({x, 0.f, 0.f});
        pool.lines.push_back(&line.transform());
    }
    pool.trafficCars = trafficKinds();

    using Side = VX_BarrierCollisionProtector1::CollisionSide;
    for (Side side : {Side::Left, Side::Right}) {
        const float sign = side == Side::Left ? -1.f : 1.f;
        auto& barrier = engine::createObject(side == Side::Left ? "BarrierL" : "BarrierR");
        barrier.transform().setPosition({sign * (props::kRoadWidth * 0.5f - kBarrierInset), 0.f, 0.f});
        auto& box = barrier.add<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = kBarrierSize;
        box.center = {0.f, kBarrierSize.y * 0.5f, 0.f};
        barrier.add<VX_BarrierCollisionProtector1>().collisionSide = side;
        barrier.add<trafficPosition>().TrafficCar = &camera;
    }
}

} // namespace content::gameplay
