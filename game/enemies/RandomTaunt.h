#pragma once
// Shows one of the enemy's taunt signs, picked at random when it first runs.
#include "engine/core/Engine.h"

#include <vector>

class RandomTaunt : public engine::Behaviour {
public:
    HG_COMPONENT(RandomTaunt)
    HG_FIELD(std::vector<engine::Ref<engine::GameObject>>, Taunt);

    void start() override {
        if (Taunt.empty()) return;
        if (auto* sign = Taunt[size_t(engine::Random::range(0, int(Taunt.size())))].get())
            sign->setActive(true);
    }
};
