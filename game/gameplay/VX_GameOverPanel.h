#pragma once
// An end panel's buttons, shown a moment after the car has stopped (a lost run, or a won one once
// its panels have played).
#include "engine/core/Engine.h"
#include "game/gameplay/VX_PlayerHandler.h"

class VX_GameOverPanel : public engine::Behaviour {
public:
    HG_COMPONENT(VX_GameOverPanel)
    HG_FIELD(engine::Ref<engine::GameObject>, content);

    static constexpr float kDelay = 0.1f; // real seconds

    void onEnable() override {
        token_ = VX_PlayerHandler::OnPlayerDied.subscribe(
            [this](VX_PlayerHandler&) { startRoutine(showContent()); });
    }
    void onDisable() override { VX_PlayerHandler::OnPlayerDied.unsubscribe(token_); }

private:
    engine::Routine showContent() {
        co_await engine::realtime(kDelay);
        if (auto* c = content.get()) c->setActive(true);
    }
    unsigned long long token_ = 0;
};
