/*
 * Small movers that each derive their own object's pose from another object's position. The
 * targets come from tags or from shared instances, and a mover whose target is missing keeps its
 * place for that step. The two that use the aim mark remember it and search again only once it is
 * gone, while HeliSpeed searches every frame.
 */
#include "game/enemies/HeliFollowers.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/world/AiCarEngine.h"

#include <algorithm>

namespace {
constexpr const char* kAimMark = "enemy_hehe";

engine::Transform* aimMark() {
    auto* go = engine::findWithTag(kAimMark);
    return go ? &go->transform() : nullptr;
}
} // namespace

void HeliSpeed::update() {
    auto* enemy = engine::findWithTag("Enemy");
    if (!enemy) return;
    const engine::Vector3 car = enemy->transform().position();
    // Behind means lower world z, whatever way the car faces: a car at z 200 gives a goal at z 190
    // and height 25.
    const engine::Vector3 goal{car.x, kHeight, car.z - kBehind};
    // The cap scales with frame time: a frame of 0.02 seconds moves at most 2 units.
    transform().setPosition(
        engine::moveTowards(transform().position(), goal, kSpeed * engine::Time::deltaTime()));
}

void MysmoothFollowforheli::start() { target = aimMark(); }

void MysmoothFollowforheli::fixedUpdate() {
    auto* t = target.get();
    if (!t) {
        target = aimMark();
        // Following begins with the next physics step.
        return;
    }
    const engine::Vector3 at = transform().position();
    const engine::Vector3 wanted = t->position() + offset;
    // Each step closes a fixed share of the gap: at 0.125, a gap of 8 shrinks by 1, then by 0.875.
    // The clamp keeps a larger setting from overshooting.
    transform().setPosition(at + (wanted - at) * std::clamp(smoothSpeed, 0.f, 1.f));
    transform().lookAt(*t, engine::Vector3::up());
}

void Light_heli::start() { Player = aimMark(); }

void Light_heli::update() {
    if (auto* p = Player.get())
        transform().lookAt(*p, engine::Vector3::up());
    else
        Player = aimMark();
}

void movewithEnemy::update() {
    auto* gp = VX_GamePlayHandler::Instacne.get();
    auto* car = gp ? gp->player.get() : nullptr;
    if (!car) return;
    // With the car at z 100, the ship sits at 170 and others at 130.
    const float ahead = gameObject().name() == "Jahaz" ? kShipAhead : kAhead;
    transform().setPosition({transform().position().x, kHeight, car->transform().position().z + ahead});
}

void MoveTowardMissile::start() { engine::destroy(gameObject(), kLife); }

void MoveTowardMissile::update() {
    auto* engineOfCar = AiCarEngine::Instance.get();
    // At the default speed of 10, 60 frames a second make 600 units a second.
    if (!engineOfCar) return;
    // A step a frame, whatever the frame's length.
    transform().setPosition(
        engine::moveTowards(transform().position(), engineOfCar->transform().position(), speed));
}

void MoveTowardMissile::onCollisionEnter(const engine::Collision& collision) { met(collision.gameObject()); }
void MoveTowardMissile::onTriggerEnter(engine::Collider& other) { met(other.gameObject()); }

void MoveTowardMissile::met(engine::GameObject& other) {
    // Collision and trigger can both report the same meeting; the destroyed test keeps the second
    // from bursting again. The tag comparison makes a missile that is itself tagged
    // "MissileCollider" ignore its own kind.
    if (gameObject().destroyed() || !other.compareTag("MissileCollider") ||
        other.compareTag(gameObject().tag()))
        return;
    if (Effect) engine::instantiate(Effect, transform().position(), transform().rotation());
    engine::destroy(gameObject());
}

void enemyHeli::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name() == kSwitcher) showLights(false);
}
void enemyHeli::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().name() == kSwitcher) showLights(true);
}
void enemyHeli::showLights(bool on) {
    // Lights are picked by child order alone, so other children must come after them.
    for (size_t i = 0; i < kLights; ++i)
        if (auto* child = transform().child(i)) child->gameObject().setActive(on);
}
