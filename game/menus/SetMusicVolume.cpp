/*
 * Copies slider positions to audio volumes in each frame, unscaled, so another write to these
 * volumes lasts only until the next update while the slider is found.
 */
#include "game/menus/SetMusicVolume.h"

#include "engine/ui/Slider.h"

namespace {
const engine::Slider* sliderOn(const engine::Ref<engine::GameObject>& go) {
    auto* g = go.get();
    return g ? g->getComponent<engine::Slider>() : nullptr;
}
} // namespace

void SetMusicVolume::update() {
    if (const auto* s = sliderOn(slider))
        if (auto* m = Music.get()) m->volume = s->value();
    if (const auto* s = sliderOn(soundslider)) {
        if (auto* n = NextSound.get()) n->volume = s->value();
        if (auto* p = PreSound.get()) p->volume = s->value();
    }
}
