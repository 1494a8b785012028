/*
 * Copies the enemy's health into a bar image on every fixed step, scaled so that 100 fills it.
 */
#pragma once
// A fill bar that follows the health of an enemy's knock-away component.
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemyAI.h"

class healthBar : public engine::Behaviour {
public:
    HG_COMPONENT(healthBar)
    static constexpr float kFullHealth = 100.f;

    HG_FIELD(engine::Ref<engine::GameObject>, Enemy);
    HG_FIELD(engine::Ref<engine::Image>, hb_image);
    HG_FIELD(float, EnemyHealth, 0.f);

    void fixedUpdate() override {
        const engine::GameObject* e = Enemy.get();
        const EnemyAI* ai = e ? e->getComponent<EnemyAI>() : nullptr;
        // With the enemy or its component gone, the bar keeps its last fill.
        if (!ai) return;
        EnemyHealth = ai->health;
        // Health of 40 gives a fill of 0.4.
        if (auto* image = hb_image.get()) image->setFillAmount(EnemyHealth / kFullHealth);
    }
};
