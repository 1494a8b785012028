#pragma once
// An older single-bar missile button: picks the launcher against aircraft on the levels that send
// them, and shows the button ready whenever its bar is full.
#include "game/combat/MissileControl.h"

class GUNHANDLE3 : public MissileControl {
public:
    HG_COMPONENT(GUNHANDLE3)

    static void describe(engine::Operations<GUNHANDLE3>& ops) { ops.inherit<MissileControl>(); }

    void update() override;
    void Launch() override;
};
