#pragma once
// An explosion's sound: makes its one-shot sound object when it first runs.
#include "engine/core/Engine.h"

class Expolsion : public engine::Behaviour {
public:
    HG_COMPONENT(Expolsion)
    HG_FIELD(engine::Template, SoundsGen);

    void start() override {
        if (SoundsGen) engine::instantiate(SoundsGen);
    }
};
