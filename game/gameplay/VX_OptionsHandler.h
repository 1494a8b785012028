#pragma once
// The pause panel: shows its menu and buttons while the run is paused, swaps the banner for the
// rectangle banner and pauses the audio; resuming undoes it.
#include "engine/core/Engine.h"

class VX_OptionsHandler : public engine::Behaviour {
public:
    HG_COMPONENT(VX_OptionsHandler)
    static inline engine::Ref<VX_OptionsHandler> Instance;

    HG_FIELD(engine::Ref<engine::GameObject>, pausedMenu);
    HG_FIELD(engine::Ref<engine::GameObject>, pausedButtons);

    static void describe(engine::Operations<VX_OptionsHandler>& ops);

    void start() override;
    void onEnable() override;
    void onDisable() override;

    void ResumeGame();
    void RestartGame();
    void MainMenu();

private:
    void onPaused();
    void onResumed();
    unsigned long long pausedToken_ = 0, resumedToken_ = 0;
};
