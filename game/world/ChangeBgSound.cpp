#include "game/world/ChangeBgSound.h"

#include "engine/audio/AudioSource.h"

void ChangeBgSound::start() {
    auto* source = getComponent<engine::AudioSource>();
    if (!source || BgSound.empty()) return;
    // Two clips are expected; with one there is nothing to choose.
    const int pick = engine::Random::effects().range(0, std::min<int>(2, int(BgSound.size())));
    const bool wasPlaying = source->isPlaying();
    source->clip = BgSound[size_t(pick)];
    if (wasPlaying) source->play();
}
