#include "game/presentation/ChaseCamera.h"

#include "game/gameplay/VX_GamePlayHandler.h"

#include <cmath>

void ChaseCamera::lateUpdate() {
    auto* gp = VX_GamePlayHandler::Instance();
    auto* car = gp ? gp->player.get() : nullptr;
    if (!car) return;
    const auto carPos = car->transform().position();
    const engine::Vector3 wanted = carPos + offset;
    const float k = 1.f - std::exp(-followSharpness * engine::Time::deltaTime());
    auto p = transform().position();
    // Along the road the camera keeps its distance exactly; sideways and up it eases in.
    p = {engine::lerp(p.x, wanted.x, k), engine::lerp(p.y, wanted.y, k), wanted.z};
    transform().setPosition(p);
    transform().lookAt(carPos + engine::Vector3{0.f, 1.f, lookAhead});
}
