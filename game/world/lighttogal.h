#pragma once
// A light bar that alternates its blue and red lamps every half second of game time.
#include "engine/core/Engine.h"

class lighttogal : public engine::Behaviour {
public:
    HG_COMPONENT(lighttogal)
    static constexpr float kInterval = 0.5f;

    HG_FIELD(engine::Ref<engine::GameObject>, blulight);
    HG_FIELD(engine::Ref<engine::GameObject>, redight);
    // Set while no toggle is waiting.
    HG_FIELD(bool, time, true);

    void update() override;

private:
    engine::Routine toggle();
};
