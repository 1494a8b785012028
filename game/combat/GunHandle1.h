#pragma once
// The right machine gun's fire button: fires the gun at its own rate while held.
#include "game/combat/FireControl.h"

class GunHandle1 : public FireControl {
public:
    HG_COMPONENT(GunHandle1)
    static inline engine::Ref<GunHandle1> Instance;

    static void describe(engine::Operations<GunHandle1>& ops) { ops.inherit<FireControl>(); }
    void awake() override { Instance = this; }
    void update() override {
        if (fire) Fire();
    }
    void Launch() override { weapon = gunNamed("GunHandleR"); }
};
