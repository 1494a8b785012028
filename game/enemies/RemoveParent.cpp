#include "game/enemies/RemoveParent.h"

#include "game/enemies/DrumDrop.h"
#include "game/gameplay/VX_GamePlayHandler.h"

void RemoveParent::update() {
    const auto shown = transform().position();
    auto p = shown;
    if (auto* dropper = DrumDrop::Instance.get()) p.z = dropper->transform().position().z;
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
