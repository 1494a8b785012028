#pragma once
// The picture of an enemy's health bar over its car: the fill strip shrinks from the right as the
// bar's slider (or, for the boss, its filled image) falls, and the bar turns from green through
// yellow to red.
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

#include <algorithm>

class HealthBarFill : public engine::Behaviour {
public:
    HG_COMPONENT(HealthBarFill)
    HG_FIELD(engine::Ref<engine::Slider>, slider);
    HG_FIELD(engine::Ref<engine::Image>, image); // read instead of the slider when set
    HG_FIELD(engine::Ref<engine::Transform>, fill);
    HG_FIELD(float, width, 1.f); // of the full strip, in its parent's units

    void lateUpdate() override {
        const auto* s = slider.get();
        const auto* i = image.get();
        auto* f = fill.get();
        if ((!s && !i) || !f) return;
        const float t = i ? i->fillAmount() : s->normalizedValue();
        if (t == shown_) return;
        shown_ = t;
        const engine::Vector3 scale = f->localScale();
        f->setLocalScale({std::max(t, 0.001f), scale.y, scale.z});
        const engine::Vector3 at = f->localPosition();
        f->setLocalPosition({-(1.f - t) * width * 0.5f, at.y, at.z});
        if (auto* r = f->gameObject().getComponent<engine::MeshRenderer>()) {
            const engine::Color full{0.2f, 0.85f, 0.3f, 1.f}, half{0.95f, 0.8f, 0.15f, 1.f},
                low{0.9f, 0.15f, 0.1f, 1.f};
            r->material()->setColor(t > 0.5f ? engine::lerp(half, full, (t - 0.5f) * 2.f)
                                             : engine::lerp(low, half, t * 2.f));
        }
    }

private:
    float shown_ = -1.f;
};
