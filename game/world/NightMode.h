#pragma once
// The night switch of a theme: street lamps, lit windows and headlight glows on, the daylight
// dressing off, and back. Bound to controls of the scene; nothing in a run calls it by itself.
#include "engine/core/Engine.h"

#include <vector>

class NightMode : public engine::Behaviour {
public:
    HG_COMPONENT(NightMode)
    static inline engine::Ref<NightMode> Instance;

    HG_FIELD(std::vector<engine::Ref<engine::GameObject>>, OnInNightMode);
    HG_FIELD(std::vector<engine::Ref<engine::GameObject>>, OffInNightMode);

    static void describe(engine::Operations<NightMode>& ops) {
        ops.operation("On_Night_Mode", &NightMode::On_Night_Mode)
            .operation("Off_Night_Mode", &NightMode::Off_Night_Mode);
    }

    void start() override { Instance = this; }
    void On_Night_Mode();
    void Off_Night_Mode();
};
