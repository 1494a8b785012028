#pragma once
// Gives the background sound source one of its first two clips, each with an even chance, so
// runs do not all sound alike.
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

#include <vector>

class ChangeBgSound : public engine::Behaviour {
public:
    HG_COMPONENT(ChangeBgSound)
    HG_FIELD(std::vector<engine::AudioClipPtr>, BgSound);

    void start() override;
};
