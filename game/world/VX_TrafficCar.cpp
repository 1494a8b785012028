/*
 * Prepares a car once in awake, slows it to a stop frame by frame in update, and restores it
 * whenever OnReAligned is called. awake has to come first, because it finds the rigidbody and
 * saves the base top speed that the later methods use. spawnProtection counts the seconds since
 * the last realignment, and onCollisionEnter reads it to ignore early knocks.
 */
#include "game/world/VX_TrafficCar.h"

#include "engine/physics/Collision.h"
#include "engine/render/Light.h"

void VX_TrafficCar::awake() {
    rigid = getComponent<engine::Rigidbody>();
    // A parked car's lamps are for show: they light nothing.
    for (auto* light : gameObject().getComponentsInChildren<engine::Light>(true)) {
        light->renderMode = engine::LightRenderMode::ForceVertex;
        light->cullingMask = 0;
    }
    distance = kDistance;
    if (!bodyCollider) bodyCollider = getComponentInChildren<engine::BoxCollider>(true);

    if (auto* body = bodyCollider.get()) {
        auto& look = engine::createObject("TriggerVolume", &transform());
        auto& bt = body->transform();
        look.transform().setPosition(bt.transformPoint(body->center));
        look.transform().setRotation(bt.rotation());
        look.transform().setLocalScale(bt.localScale());
        auto& box = look.add<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = body->size;
        box.center = body->center;
        const engine::Vector3 s = body->size;
        // With a body 4 long, length is 16 and the centre moves 8 - 2 = 6 forward, so the box
        // reaches from 2 behind body->center.z to 14 ahead of it. The back edge stays put while
        // the front grows.
        const float length = s.z * kLookAheadLength;
        box.size = {s.x * kLookAheadWidth, s.y, length};
        box.center = {body->center.x, 0.f, body->center.z + length * 0.5f - s.z * 0.5f};
        triggerCollider = &box;
    }
    if (auto* body = rigid.get())
        body->setConstraints(engine::RigidbodyConstraints::FreezePositionY |
                             engine::RigidbodyConstraints::FreezeRotationX |
                             engine::RigidbodyConstraints::FreezeRotationZ);
    _maximumSpeed = maximumSpeed;
}

void VX_TrafficCar::start() { invokeRepeating("SpeedUp", kSpeedUpEvery, kSpeedUpEvery); }

void VX_TrafficCar::OnReAligned() {
    spawnProtection = 0.f;
    immobilized = false;
    if (auto* body = rigid.get()) {
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    changingLines = ChangingLines::Straight;
    // Drawn from the saved base, not from the last draw, so repeated realignments don't compound:
    // a base of 10 gives 10 to 15 each time.
    maximumSpeed = engine::Random::range(_maximumSpeed, _maximumSpeed * 1.5f);
    distance = kDistance;
}

void VX_TrafficCar::update() {
    // Counted before the early returns, so the time runs on even for a car without a body.
    spawnProtection += engine::Time::deltaTime();
    if (isCollided) return;
    auto* body = rigid.get();
    if (!body) return;
    const float step = engine::Time::fixedDeltaTime();
    desiredSpeed = engine::lerp(desiredSpeed, 0.f, step);
    body->setVelocity(engine::slerp(body->velocity(), transform().forward() * desiredSpeed, 1.5f * step));
    body->setAngularVelocity(engine::slerp(body->angularVelocity(), engine::Vector3::zero(), 5.f * step));
}

void VX_TrafficCar::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider) return;
    if (collision.collider->gameObject().compareTag("Player")) return;
    if (!immobilized && spawnProtection >= kSpawnProtection) immobilized = true;
}
