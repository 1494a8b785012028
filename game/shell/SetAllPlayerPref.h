#pragma once
// A safety net for the saved state: when it first runs it writes part of the first-run defaults,
// but only when the marker key "SetAllPlayerPref" holds a negative value. Nothing in the game
// writes that marker, so in a normal install it changes nothing.
#include "engine/core/Engine.h"

class SetAllPlayerPref : public engine::Behaviour {
public:
    void start() override;
};
