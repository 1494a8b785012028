#pragma once
// Takes a pair off the road once both of its cars are wrecks, so the empty pair neither follows
// the player nor jeers at it for the rest of the level.
#include "engine/core/Engine.h"
#include "game/enemies/EnemyDamageBase.h"

#include <vector>

class EnemyPairWreck : public engine::Behaviour {
public:
    HG_COMPONENT(EnemyPairWreck)

    void start() override {
        for (auto* dm : gameObject().getComponentsInChildren<EnemyDamageBase>(true))
            cars_.emplace_back(dm);
    }
    void update() override {
        if (cars_.empty()) return;
        for (const auto& dm : cars_)
            if (dm && !wreck(dm->EnemyDead, dm->Current_Enemy)) return;
        gameObject().setActive(false);
    }

private:
    static bool wreck(bool dead, const engine::Ref<engine::GameObject>& body) {
        return dead && (!body || !body->activeSelf());
    }
    std::vector<engine::Ref<EnemyDamageBase>> cars_;
};
