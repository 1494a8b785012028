#pragma once
// The message overlay's own controller: shows the first pending message of the shared
// information panel and closes the overlay again.
#include "engine/core/Engine.h"

class InformationDetails : public engine::Behaviour {
public:
    HG_COMPONENT(InformationDetails)
    static inline engine::Ref<InformationDetails> Instance;

    HG_FIELD(engine::Ref<engine::GameObject>, PSuccess);
    HG_FIELD(engine::Ref<engine::GameObject>, infinite);
    HG_FIELD(engine::Ref<engine::GameObject>, notEnoughMoney);
    HG_FIELD(engine::Ref<engine::GameObject>, noInternet);

    static void describe(engine::Operations<InformationDetails>& ops);

    void start() override;

    void ShowSuccess();
    void watchVideoInfinite();
    void ShowNotEnoughMoney();
    void ShowNoInternet();
    void Close();

private:
    void showOnly(engine::GameObject* shown);
    bool closing_ = false;
};
