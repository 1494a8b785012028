#pragma once
// Small helpers of the menus' screens: the level list that opens near the level playing, and
// a button that names itself in the log when released.
#include "engine/core/Engine.h"
#include "engine/ui/Scrollbar.h"

// On the level list's scroll bar: opens the list scrolled near "Currentlevel".
class LevelListScroll : public engine::Behaviour {
public:
    HG_COMPONENT(LevelListScroll)
    static constexpr float kLevels = 60.f;
    static constexpr float kLead = 0.02f;
    HG_FIELD(engine::Ref<engine::Scrollbar>, Scrollbar);
    static void describe(engine::Operations<LevelListScroll>&) {}
    void awake() override;
    void start() override;
};

class detectButton : public engine::Behaviour {
public:
    HG_COMPONENT(detectButton)
    static void describe(engine::Operations<detectButton>&) {}
    void onPointerUp(const engine::PointerEvent&) override;
};
