#pragma once
// Goes away once the level is won.
#include "engine/core/Engine.h"
#include "game/gameplay/VX_GamePlayHandler.h"

class DestroyAtEnd : public engine::Behaviour {
public:
    HG_COMPONENT(DestroyAtEnd)
    void update() override {
        auto* gp = VX_GamePlayHandler::Instance.get();
        if (gp && gp->DestAllObj) engine::destroy(gameObject());
    }
};
