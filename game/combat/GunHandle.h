#pragma once
// The left machine gun's fire button: fires the gun at its own rate while held.
#include "game/combat/FireControl.h"

class GunHandle : public FireControl {
public:
    HG_COMPONENT(GunHandle)
    static inline engine::Ref<GunHandle> Instance;

    static void describe(engine::Operations<GunHandle>& ops) { ops.inherit<FireControl>(); }
    void awake() override { Instance = this; }
    void update() override {
        if (fire) Fire();
    }
    void Launch() override { weapon = gunNamed("GunHandleL"); }
};
