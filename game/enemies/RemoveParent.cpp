#include "game/enemies/RemoveParent.h"

#include "game/enemies/DrumDrop.h"

void RemoveParent::update() {
    auto* dropper = DrumDrop::Instance.get();
    if (!dropper) return;
    auto p = transform().position();
    p.z = dropper->transform().position().z;
    transform().setPosition(p);
}
