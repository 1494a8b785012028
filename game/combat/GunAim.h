#pragma once
// Turns a car's gun toward the nearest target ahead of the car, within its reach and its arc,
// leading it by its speed, and back to straight ahead when there is none: the enemies drive beside
// the player, not in front.
#include "engine/core/Engine.h"

#include <string>
#include <vector>

class GunAim : public engine::Behaviour {
public:
    HG_COMPONENT(GunAim)
    HG_FIELD(std::vector<std::string>, TargetTag, "Enemy", "Enemy2");
    HG_FIELD(float, reach, 70.f);
    // Widest angle from the car's forward the gun turns to, degrees.
    HG_FIELD(float, arc, 80.f);
    HG_FIELD(float, turnSpeed, 540.f); // degrees per second
    // How fast its projectiles fly, to lead a moving target; 0 aims straight at it.
    HG_FIELD(float, projectileSpeed, 0.f);
    HG_FIELD(engine::Ref<engine::GameObject>, aimedAt);

    // How often the road is searched for targets anew (game time); in between the gun picks the
    // nearest of those it knows, so a frame does not walk every object of the scene once a tag.
    static constexpr float kSearchEvery = 0.1f;

    void update() override;

private:
    engine::GameObject* choose();
    engine::Vector3 lastAt_, targetVelocity_;
    std::vector<engine::Ref<engine::GameObject>> known_;
    std::vector<engine::GameObject*> found_; // scratch of a search
    engine::AngleLimit arc_;                 // the arc, as last seen
    double nextSearch_ = -1.0;
};
