#pragma once
// A stand-alone rate-us link: its button opens the game's store page only while the flag is set.
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/services/Application.h"

#include <string>

class RateUsenable : public engine::Behaviour {
public:
    HG_COMPONENT(RateUsenable)
    HG_FIELD(bool, rateusLink, true);
    HG_FIELD(std::string, rateUsUrl);

    static void describe(engine::Operations<RateUsenable>& ops) {
        ops.operation("RateusPanelLinkopen", &RateUsenable::RateusPanelLinkopen)
            .operation("RateusPanelLinkClose", &RateUsenable::RateusPanelLinkClose)
            .operation("RateusPanelLinkBtn", &RateUsenable::RateusPanelLinkBtn);
    }

    void RateusPanelLinkopen() { rateusLink = true; }
    void RateusPanelLinkClose() { rateusLink = false; }
    void RateusPanelLinkBtn() {
        if (rateusLink) engine::Application::openURL(rateUsUrl);
    }
};
