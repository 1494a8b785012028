#pragma once
// Closes and reopens a panel of the level end from its buttons, and keeps itself out of the way
// while the rate-us panel is up.
#include "engine/core/Engine.h"

class StartsPanelRemove : public engine::Behaviour {
public:
    HG_COMPONENT(StartsPanelRemove)
    HG_FIELD(engine::Ref<engine::GameObject>, StarPanelClose);
    HG_FIELD(engine::Ref<engine::GameObject>, RateUsPanel);
    HG_FIELD(engine::Ref<engine::GameObject>, content);

    static void describe(engine::Operations<StartsPanelRemove>& ops) {
        ops.operation("StarClose", &StartsPanelRemove::StarClose)
            .operation("showrectopen", &StartsPanelRemove::showrectopen);
    }

    void start() override {
        if (auto* r = RateUsPanel.get(); r && r->activeSelf()) gameObject().setActive(false);
    }
    void StarClose() {
        if (auto* p = StarPanelClose.get()) p->setActive(false);
    }
    void showrectopen() {
        if (auto* p = StarPanelClose.get()) p->setActive(true);
    }
};
