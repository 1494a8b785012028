#pragma once
// A dropped drum: it leaves its dropper where it was dropped and then rides level with that
// dropper along the road, keeping its own place across it; a drum laid on the road by no dropper
// rides with the dropper that started last. A drum the player's car has got past
// is done with and goes once out of view: when it falls behind every view of the car camera, or
// before its dropper, come back ahead, brings it round again. So a long boss run holds only the
// drums dropped since the boss last came back.
#include "engine/core/Engine.h"

class RemoveParent : public engine::Behaviour {
public:
    HG_COMPONENT(RemoveParent)
    // Behind the car's rear: the car has got past the drum.
    static constexpr float kPassed = 3.f;
    // Every view of the car camera watches from less than this far behind the car.
    static constexpr float kGoneBehind = 10.f;

    static void describe(engine::Operations<RemoveParent>& ops) {
        ops.operation("Destroythis", &RemoveParent::Destroythis);
    }

    // What it rides level with: the object it was dropped from, unless the scene says otherwise.
    HG_FIELD(engine::Ref<engine::Transform>, dropper);

    void start() override;
    void update() override;
    void Destroythis() { engine::destroy(&gameObject()); }

private:
    const engine::Transform* ridesWith() const;
    bool ownDropper_ = false;
};
