#pragma once
// Takes a pair off the road once both of its cars are wrecks, so the empty pair neither follows
// the player nor jeers at it for the rest of the level.
#include "engine/core/Engine.h"
#include "game/enemies/EnemyDamageManager.h"
#include "game/enemies/EnemyamageManager2.h"

class EnemyPairWreck : public engine::Behaviour {
public:
    HG_COMPONENT(EnemyPairWreck)

    void update() override {
        int cars = 0, wrecks = 0;
        auto count = [&](bool dead, const engine::Ref<engine::GameObject>& body) {
            ++cars;
            if (dead && (!body || !body->activeSelf())) ++wrecks;
        };
        for (auto* dm : gameObject().getComponentsInChildren<EnemyDamageManager>(true))
            count(dm->EnemyDead, dm->Current_Enemy);
        for (auto* dm : gameObject().getComponentsInChildren<EnemyamageManager2>(true))
            count(dm->EnemyDead, dm->Current_Enemy);
        if (cars > 0 && wrecks == cars) gameObject().setActive(false);
    }
};
