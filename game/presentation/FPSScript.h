#pragma once
// The frame-rate counter: frames per second of real time, refreshed twice a second on its text.
// It starts hidden; its toggle shows and hides it.
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

class FPSScript : public engine::Behaviour {
public:
    HG_COMPONENT(FPSScript)
    static constexpr float kInterval = 0.5f; // seconds of real time between refreshes

    HG_FIELD(engine::Ref<engine::Text>, label);
    HG_FIELD(bool, shown, false);
    HG_FIELD(float, fps, 0.f);

    static void describe(engine::Operations<FPSScript>& ops) { ops.operation("Toggle", &FPSScript::Toggle); }

    void start() override;
    void update() override;
    void Toggle();

private:
    int frames_ = 0;
    float since_ = 0.f;
};
