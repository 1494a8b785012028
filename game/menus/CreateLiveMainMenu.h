#pragma once
// Swaps the live menu's view and the garage's view: enabled, the garage shows and the live menu
// hides; disabled, the other way round. The cars' shadows follow through ShadowCheck.
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"

class CreateLiveMainMenu : public engine::Behaviour {
public:
    HG_COMPONENT(CreateLiveMainMenu)
    HG_FIELD(engine::Ref<engine::GameObject>, Garage);
    HG_FIELD(engine::Ref<engine::GameObject>, LiveMainMenu);

    static void describe(engine::Operations<CreateLiveMainMenu>&) {}

    void onEnable() override;
    void onDisable() override;
};
