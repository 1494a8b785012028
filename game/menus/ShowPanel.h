#pragma once
// A control's way of opening and closing a panel of the screen.
#include "engine/core/Engine.h"

class ShowPanel : public engine::Behaviour {
public:
    HG_COMPONENT(ShowPanel)
    HG_FIELD(engine::Ref<engine::GameObject>, panel);

    static void describe(engine::Operations<ShowPanel>& ops) {
        ops.operation("Show", &ShowPanel::Show).operation("Hide", &ShowPanel::Hide);
    }

    void Show() {
        if (auto* p = panel.get()) p->setActive(true);
    }
    void Hide() {
        if (auto* p = panel.get()) p->setActive(false);
    }
};
