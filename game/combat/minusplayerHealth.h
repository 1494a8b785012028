#pragma once
// Removes its parent object shortly after an editor binding asks it to.
#include "engine/core/Engine.h"

class minusplayerHealth : public engine::Behaviour {
public:
    HG_COMPONENT(minusplayerHealth)
    HG_FIELD(engine::Ref<engine::GameObject>, DestParent);
    HG_FIELD(engine::Template, Explosion);

    static constexpr float kDelay = 0.2f;

    static void describe(engine::Operations<minusplayerHealth>& ops) {
        ops.operation("Destroythis", &minusplayerHealth::Destroythis);
    }
    void Destroythis() {
        if (auto* p = DestParent.get()) engine::destroy(p, kDelay);
    }
};
