#pragma once
// A dropped drum: it leaves its dropper where it was dropped and then rides level with the
// dropper along the road, keeping its own place across it.
#include "engine/core/Engine.h"

class RemoveParent : public engine::Behaviour {
public:
    HG_COMPONENT(RemoveParent)

    static void describe(engine::Operations<RemoveParent>& ops) {
        ops.operation("Destroythis", &RemoveParent::Destroythis);
    }

    void start() override { transform().setParent(nullptr, true); }
    void update() override;
    void Destroythis() { engine::destroy(&gameObject()); }
};
