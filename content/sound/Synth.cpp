/*
 * Turns per-sample functions into mono clips whose samples are computed on demand. The length is
 * fixed when the clip is created, while the generator is stored and run later, then scaled to the
 * requested peak. Looping sounds can be crossfaded inside their generator, which shortens them.
 */
#include "content/sound/Synth.h"

#include <algorithm>

namespace content::sound::synth {

size_t frameCount(float seconds) { return size_t(std::max(1, int(seconds * float(kRate)))); }

std::vector<float> samples(float seconds, const std::function<float(float, int)>& fn) {
    std::vector<float> s(frameCount(seconds));
    for (size_t i = 0; i < s.size(); ++i) {
        float v = fn(float(i) / float(kRate), int(i));
        // An infinity would make deferred()'s gain zero and turn that sample into NaN.
        s[i] = std::isfinite(v) ? v : 0.f;
    }
    return s;
}

// Capping at half keeps the blended head and tail from overlapping.
size_t fadeFrames(size_t frames, float fade) { return std::min(size_t(fade * float(kRate)), frames / 2); }

void crossfadeLoop(std::vector<float>& s, float fade) {
    const size_t f = fadeFrames(s.size(), fade);
    if (f == 0) return;
    size_t keep = s.size() - f;
    for (size_t i = 0; i < f; ++i) {
        float w = float(i) / float(f); // the tail fades out as the head fades in
        // At i = 0 this is exactly s[keep], the sample that followed the new last one, so the wrap
        // is continuous.
        s[i] = s[i] * w + s[keep + i] * (1.f - w);
    }
    s.resize(keep);
}

engine::AudioClipPtr deferred(const std::string& name, size_t frames,
                              std::function<std::vector<float>()> make, float peak) {
    // `frames` is declared before `make` runs, so it must already exclude what crossfadeLoop()
    // drops.
    return std::make_shared<engine::AudioClip>(name, kRate, 1, (long long)frames,
                                               [make = std::move(make), peak] {
                                                   std::vector<float> s = make();
                                                   float loudest = 0.f;
                                                   for (float v : s)
                                                       loudest = std::max(loudest, std::fabs(v));
                                                   // Silence stays silent instead of dividing by zero.
                                                   if (loudest > 0.f)
                                                       for (auto& v : s)
                                                           v *= peak / loudest;
                                                   return s;
                                               });
}

engine::AudioClipPtr render(const std::string& name, float seconds, std::function<float(float, int)> fn,
                            float peak) {
    return deferred(
        name, frameCount(seconds), [seconds, fn = std::move(fn)] { return samples(seconds, fn); }, peak);
}

} // namespace content::sound::synth
