#include "content/sound/Synth.h"

#include <algorithm>

namespace content::sound::synth {

std::vector<float> samples(float seconds, const std::function<float(float, int)>& fn) {
    const int n = std::max(1, int(seconds * float(kRate)));
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float v = fn(float(i) / float(kRate), i);
        s[size_t(i)] = std::isfinite(v) ? v : 0.f;
    }
    return s;
}

void crossfadeLoop(std::vector<float>& s, float fade) {
    auto f = std::min(size_t(fade * float(kRate)), s.size() / 2);
    if (f == 0) return;
    size_t keep = s.size() - f;
    for (size_t i = 0; i < f; ++i) {
        float w = float(i) / float(f); // the tail fades out as the head fades in
        s[i] = s[i] * w + s[keep + i] * (1.f - w);
    }
    s.resize(keep);
}

engine::AudioClipPtr clip(const std::string& name, std::vector<float> s, float peak) {
    float loudest = 0.f;
    for (float v : s)
        loudest = std::max(loudest, std::fabs(v));
    if (loudest > 0.f)
        for (auto& v : s)
            v *= peak / loudest;
    return std::make_shared<engine::AudioClip>(name, kRate, 1, std::move(s));
}

engine::AudioClipPtr render(const std::string& name, float seconds,
                            const std::function<float(float, int)>& fn, float peak) {
    return clip(name, samples(seconds, fn), peak);
}

} // namespace content::sound::synth
