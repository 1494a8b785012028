#pragma once
// The tutorial's typing text. Closing it always leaves the game running at normal speed.
#include "engine/core/Engine.h"

class Typing_Script : public engine::Behaviour {
public:
    void onDisable() override { engine::Time::setTimeScale(1.f); }
};
