#pragma once
// Slides the garage panel in and out: each press flips the animator's "Show". The flag is shared
// by every garage, so the first press after a scene change goes on with the alternation.
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"

class GarageAni : public engine::Behaviour {
public:
    HG_COMPONENT(GarageAni)
    static inline bool animationchecker = true;
    HG_FIELD(engine::Ref<engine::Animator>, GarageUI);

    static void describe(engine::Operations<GarageAni>& ops) {
        ops.computed("animationchecker", [](const GarageAni&) { return animationchecker; });
        ops.operation("GarageAnimation", &GarageAni::GarageAnimation);
    }

    void GarageAnimation() {
        if (auto* a = GarageUI.get()) a->setBool("Show", animationchecker);
        animationchecker = !animationchecker;
    }
};
