#pragma once
// A helicopter's searchlight. On an ordinary level, driving in the light pays bonus cash: a
// point a physics step, shown on the bonus label while the car is inside and banked into the
// run's bonus (paid on the level-complete panel) when it leaves. On the helicopter-escape level
// the light fills the level progress instead; half way the escape animation moves on, and a full
// bar plays its end and wins the level, once.
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"

#include <vector>

class helicopterLight : public engine::Behaviour {
public:
    HG_COMPONENT(helicopterLight)
    static constexpr const char* kTarget = "OnAir";
    static constexpr const char* kTint = "_TintColor";
    static constexpr float kProgressPerStep = 0.001f;
    static constexpr float kHalfWayFrom = 0.5f;
    static constexpr float kHalfWayTo = 0.99f;

    HG_FIELD(engine::MaterialPtr, material);
    HG_FIELD(engine::Color, DefaultColor, 1.f, 0.95f, 0.7f, 0.1f);
    HG_FIELD(engine::Color, NewColor, 0.45f, 1.f, 0.5f, 0.18f);
    HG_FIELD(engine::Ref<engine::GameObject>, OnAir);
    HG_FIELD(std::vector<engine::Ref<engine::GameObject>>, Cash);
    HG_FIELD(engine::Ref<engine::Animator>, AnimationInOut);
    HG_FIELD(engine::Ref<engine::Animator>, Level3HeliAnimation);
    HG_FIELD(engine::Ref<engine::Text>, Bonus);
    HG_FIELD(engine::Ref<engine::Text>, FreeCash);
    HG_FIELD(int, Bonuscash, 0);
    HG_FIELD(int, total_bonusCash, 0);
    HG_FIELD(bool, animationOnce, true);

    static void describe(engine::Operations<helicopterLight>& ops);

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    static bool counts(const engine::Collider& other);
    static bool escapeLevel();
    void tint(engine::Color c);
    void showCash(bool on);
    void escapeStep();
};
