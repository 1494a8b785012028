#pragma once
// The first level has its own soundscape; every other level plays the common one.
#include "engine/core/Engine.h"

class LevelBaseAudio : public engine::Behaviour {
public:
    HG_COMPONENT(LevelBaseAudio)
    HG_FIELD(engine::Ref<engine::GameObject>, level1);
    HG_FIELD(engine::Ref<engine::GameObject>, other_level);

    void start() override;
};
