/*
 * Turns or moves objects after the player's car, found afresh through its handler or tag each
 * frame; with no car found they keep their last pose.
 */
#include "game/enemies/PlayerFollowers.h"

#include "game/gameplay/VX_PlayerHandler.h"

namespace {
engine::Transform* playerCar() {
    auto* h = VX_PlayerHandler::Instance.get();
    return h ? &h->transform() : nullptr;
}
} // namespace

void lookToPlayer::update() {
    if (auto* car = playerCar()) transform().lookAt(*car, engine::Vector3::forward());
}

void lookingToplayer::update() {
    if (auto* car = playerCar()) transform().lookAt(*car, engine::Vector3::up());
}

void lookat::update() {
    engine::GameObject* tagged = engine::findWithTag("Player");
    Player = tagged ? &tagged->transform() : nullptr;
    if (auto* p = Player.get()) transform().lookAt(*p, engine::Vector3::up());
}

void MoveWithPlayerCar::lateUpdate() {
    // Sets x and y to 0, so an offset given in the scene is lost.
    if (auto* car = playerCar()) transform().setPosition({0.f, 0.f, car->position().z});
}
