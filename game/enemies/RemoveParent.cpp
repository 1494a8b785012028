#include "game/enemies/RemoveParent.h"

#include "game/enemies/DrumDrop.h"
#include "game/gameplay/VX_GamePlayHandler.h"

void RemoveParent::start() {
    // Of two droppers on the road (the boss van and the head-on boss), each drum keeps to its own.
    if (!dropper) dropper = transform().parent();
    ownDropper_ = bool(dropper);
    transform().setParent(nullptr, true);
}

const engine::Transform* RemoveParent::ridesWith() const {
    // A drum whose dropper is gone stays where it is.
    if (ownDropper_) return dropper.get();
    const auto* last = DrumDrop::Instance.get();
    return last ? &last->transform() : nullptr;
}

void RemoveParent::update() {
    const auto shown = transform().position();
    auto p = shown;
    if (const auto* with = ridesWith()) p.z = with->position().z;
    const auto* gp = VX_GamePlayHandler::Instance();
    if (const auto* car = gp ? gp->player.get() : nullptr) {
        const float carZ = car->transform().position().z;
        // A jump of the dropper back ahead of the car, with the drum already past.
        const bool broughtRound = p.z - shown.z > kGoneBehind && carZ - shown.z > kPassed;
        if (carZ - p.z > kGoneBehind || broughtRound) {
            Destroythis(); // from where it was last shown, behind the car
            return;
        }
    }
    transform().setPosition(p);
}
