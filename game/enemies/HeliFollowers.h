#pragma once
// The small pieces that place the helicopters and their lights: riding ahead of the player's car,
// trailing an enemy car, following and facing the light's aim mark, the helicopter's missile that
// hunts the newest enemy car, and the lights a helicopter switches off under a bridge.
#include "engine/core/Engine.h"

// Flies to a point over and behind the first enemy car (tag "Enemy"), at a capped speed.
class HeliSpeed : public engine::Behaviour {
public:
    HG_COMPONENT(HeliSpeed)
    static constexpr float kHeight = 25.f;
    static constexpr float kBehind = 10.f;
    static constexpr float kSpeed = 100.f; // units a second
    static void describe(engine::Operations<HeliSpeed>&) {}
    void update() override;
};

// Eases towards the light's aim mark (tag "enemy_hehe") plus `offset` every physics step, facing it.
class MysmoothFollowforheli : public engine::Behaviour {
public:
    HG_COMPONENT(MysmoothFollowforheli)
    HG_FIELD(engine::Ref<engine::Transform>, target);
    HG_FIELD(float, smoothSpeed, 0.125f);
    HG_FIELD(engine::Vector3, offset);
    static void describe(engine::Operations<MysmoothFollowforheli>&) {}
    void start() override;
    void fixedUpdate() override;
};

// Keeps facing the light's aim mark (tag "enemy_hehe").
class Light_heli : public engine::Behaviour {
public:
    HG_COMPONENT(Light_heli)
    HG_FIELD(engine::Ref<engine::Transform>, Player);
    static void describe(engine::Operations<Light_heli>&) {}
    void start() override;
    void update() override;
};

// Rides ahead of the player's car at the aircraft's height: a ship ("Jahaz") 70 ahead, anything
// else 30 ahead, keeping its own x.
class movewithEnemy : public engine::Behaviour {
public:
    HG_COMPONENT(movewithEnemy)
    static constexpr float kHeight = 10.541072f;
    static constexpr float kShipAhead = 70.f;
    static constexpr float kAhead = 30.f;
    static void describe(engine::Operations<movewithEnemy>&) {}
    void update() override;
};

// The helicopter's missile: flies at the newest enemy car by `speed` units a frame and bursts
// into `Effect` when it meets a missile collider of another side. One that never gets there (its
// car gone) is removed after `kLife` seconds rather than hang in the air.
class MoveTowardMissile : public engine::Behaviour {
public:
    HG_COMPONENT(MoveTowardMissile)
    HG_FIELD(float, speed, 10.f);
    HG_FIELD(engine::Template, Effect);
    static constexpr float kLife = 4.f;
    static void describe(engine::Operations<MoveTowardMissile>&) {}
    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void met(engine::GameObject& other);
};

// Switches off the first four children (the helicopter's lights) while it passes the light switcher.
class enemyHeli : public engine::Behaviour {
public:
    HG_COMPONENT(enemyHeli)
    static constexpr const char* kSwitcher = "LightSwitcher__1_.008";
    static constexpr size_t kLights = 4;
    static void describe(engine::Operations<enemyHeli>&) {}
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void showLights(bool on);
};
