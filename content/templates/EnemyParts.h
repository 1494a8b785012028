#pragma once
// Pieces every enemy template is built from: the health bar over the car, the marker, guns, taunt
// signs, paint pictures, the pursuit motion clips and the death effects.
#include "content/art/Vehicles.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"

#include <vector>

namespace content::enemy {

// How the pursuit clips place an enemy beside the player (x of the side, z ahead of the car).
struct SideMotion {
    float x;           // where it settles
    float weave;       // how far it swings across
    float ahead;       // how far ahead of the player's car it settles
    float fallBack;    // how far it drops behind when it falls back
    float approachFor; // seconds to come up from behind
};

// An "EnemyHealth" object over a car: a slider with its bar and the picture of it.
engine::GameObject& healthBar(engine::Transform& parent, engine::Vector3 at, float width, float hp);
// The marker over an enemy, hidden when it dies.
engine::GameObject& marker(engine::Transform& parent, engine::Vector3 at);
// A gun turret on a mount whose view cone finds the player's car, turns to it and fires homing
// bullets while the gun is out; the gun is hidden until the firing phase.
engine::GameObject& gun(engine::Transform& parent, const std::string& name, engine::Vector3 at);
// The gun in a bike rider's arm: launcher and muzzle on the arm, and a sight at the shoulder that
// fires while the arm is out.
void riderGun(engine::Transform& bike, engine::GameObject& arm);
// The enemy guns' bullet.
const engine::Template& enemyBullet();
// Taunt signs over the enemy, one shown at random.
void tauntSigns(engine::Transform& parent, engine::Vector3 at);
// The pursuit component with its taunt voices and audio source on `root`.
void pursuit(engine::GameObject& root, engine::Animator& main);

// Armour plates and ram spikes for the heavy cars.
void armour(engine::Transform& car, art::CarShape shape);
// A dark patch on the road under a car.
engine::GameObject& shadow(engine::Transform& car, engine::Vector3 size);

// A one-colour picture, for paint.
engine::TexturePtr tint(const std::string& name, engine::Color c);

// The pursuit animator for parts that move together: each path gets its own side. With
// `sideChosen` the "LeftAnim" bool picks the side of the first path (the others follow theirs);
// otherwise every path keeps the side it is given.
struct MovingPart {
    std::string path;
    SideMotion side;
};
engine::AnimatorControllerPtr pursuitController(const std::string& name, const std::vector<MovingPart>& parts,
                                                bool sideChosen);
// A rider's gun arm: "rightfire" and "leftfire" swing it out to that side.
engine::AnimatorControllerPtr riderController();

// Death effects: a fireball with smoke, and the smaller burst an explosion leaves on a car.
const engine::Template& wreckEffect();
const engine::Template& blastEffect();

} // namespace content::enemy
