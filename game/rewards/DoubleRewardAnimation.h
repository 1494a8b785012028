#pragma once
// The countdown bar of a double-cash offer: it drains while the offer's canvas is up and is full
// again the moment that canvas goes. Counted in frames: empty after a thousand.
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

class DoubleRewardAnimation : public engine::Behaviour {
public:
    HG_COMPONENT(DoubleRewardAnimation)
    static constexpr float kDrainPerFrame = 0.001f;

    HG_FIELD(engine::Ref<engine::Image>, ani);
    HG_FIELD(engine::Ref<engine::Canvas>, can);

    static void describe(engine::Operations<DoubleRewardAnimation>&) {}

    void update() override {
        auto* bar = ani.get();
        if (!bar) return;
        auto* canvas = can.get();
        const bool offerShown = gameObject().activeInHierarchy() && canvas && canvas->isActiveAndEnabled();
        if (offerShown && bar->fillAmount() <= 1.f)
            bar->setFillAmount(bar->fillAmount() - kDrainPerFrame);
        else
            bar->setFillAmount(1.f);
    }
};
