#pragma once
// The boss's drum dropper: the first burning drum five seconds after the boss appears, then one
// every ten seconds for as long as the boss lives and the run goes on. Each drum starts as the
// dropper's child and rides with that dropper.
#include "engine/core/Engine.h"

class DrumDrop : public engine::Behaviour {
public:
    HG_COMPONENT(DrumDrop)
    // The dropper that started last: what a drum laid on the road by no dropper rides with.
    static inline engine::Ref<DrumDrop> Instance;
    static constexpr float kFirstDrop = 5.f, kDropEvery = 10.f;

    HG_FIELD(engine::Template, Drum);

    void start() override;

private:
    engine::Routine dropSequence();
    void drop();
};

// Drops one drum on demand, bound to a control or an animation event.
class DropDrum : public engine::Behaviour {
public:
    HG_COMPONENT(DropDrum)
    HG_FIELD(engine::Template, Drum);

    static void describe(engine::Operations<DropDrum>& ops) {
        ops.operation("DropDrumFire", &DropDrum::DropDrumFire);
    }
    void DropDrumFire();
};
