/*
 * Synthesises looping background beds from filtered noise, with birds, insects or horns laid over
 * some of them. Each public function keeps its clip in a static slot and gives loop() a function
 * that computes one sample at a time. That function carries its noise and filter state along, so
 * its samples have to be asked for in time order.
 */
#include "content/sound/Ambience.h"

#include "content/sound/Synth.h"

namespace content::sound {

using namespace synth;

namespace {
constexpr float kLoop = 4.f, kFade = 0.4f;

// Made only when first heard; `fn` owns its oscillators and filters.
engine::AudioClipPtr loop(engine::AudioClipPtr& slot, const char* name, float peak,
                          std::function<float(float, int)> fn) {
    if (slot) return slot;
    // Renders 4.4 s and gives up the 0.4 s fade, leaving about 4 s. The length is declared before
    // any sample exists, so it must match what crossfadeLoop() leaves.
    const size_t all = frameCount(kLoop + kFade);
    slot = deferred(
        name, all - fadeFrames(all, kFade),
        [fn]() mutable {
            auto s = samples(kLoop + kFade, fn);
            crossfadeLoop(s, kFade);
            return s;
        },
        peak);
    return slot;
}

// Gusting wind: low-passed noise whose loudness swells slowly.
struct Wind {
    Noise n;
    LowPass lp;
    float cutoff, swell;
    Wind(uint32_t seed, float cutoff, float swell) : n(seed), cutoff(cutoff), swell(swell) {}
    // The swell moves the loudness between 0.2 and 1.0, `swell` times a second.
    float operator()(float t) { return lp.run(n.next(), cutoff) * (0.6f + 0.4f * sine(swell * t)); }
};

// A chirp: a quick sweep up at `t0`.
float chirp(float t, float t0, float f) {
    const float u = t - t0;
    if (u < 0.f || u > 0.12f) return 0.f;
    // The squared term raises the pitch by 16000 Hz per second: a chirp from 2600 Hz ends near
    // 4520 Hz after 0.12 s.
    return sine(f * u + 8000.f * u * u) * ad(u, 0.005f, 0.04f);
}
} // namespace

engine::AudioClipPtr countryAmbience() {
    static engine::AudioClipPtr c;
    Wind wind(31, 400.f, 0.4f);
    return loop(c, "CountryAmbience", 0.5f, [wind](float t, int) mutable {
        // The chirps fall between 0.6 and 3.52 s, clear of the stretches at both ends that the
        // crossfade blends.
        float birds = 0.f;
        for (float t0 : {0.6f, 0.75f, 2.1f, 2.3f, 3.4f})
            birds += chirp(t, t0, 2600.f);
        return wind(t) * 2.f + birds * 0.3f;
    });
}

engine::AudioClipPtr jungleAmbience() {
    static engine::AudioClipPtr c;
    Noise n(37);
    LowPass lp;
    return loop(c, "JungleAmbience", 0.5f, [n, lp](float t, int) mutable {
        // Cicadas: a buzz gated twenty times a second.
        const float buzz = (n.next() - lp.run(n.next(), 3000.f)) * (sine(20.f * t) > 0.2f ? 0.5f : 0.1f);
        float calls = 0.f;
        for (float t0 : {0.4f, 1.9f, 3.1f})
            calls += sine(700.f * (t - t0) + 300.f * sine(3.f * (t - t0))) * ad(t - t0, 0.02f, 0.25f);
        return buzz + calls * 0.4f;
    });
}

engine::AudioClipPtr desertAmbience() {
    static engine::AudioClipPtr c;
    Wind wind(41, 900.f, 0.25f);
    // At 0.25 swells a second, one whole swell fills the 4 s loop.
    return loop(c, "DesertAmbience", 0.45f, [wind](float t, int) mutable { return wind(t); });
}

engine::AudioClipPtr cityAmbience() {
    static engine::AudioClipPtr c;
    Noise n(43);
    LowPass lp;
    return loop(c, "CityAmbience", 0.45f, [n, lp](float t, int) mutable {
        const float hum = lp.run(n.next(), 220.f) * 3.f + sine(60.f * t) * 0.05f;
        // The two tones run all the time; the envelope lets them through once a pass, from 2.6 s.
        const float horn = (square(392.f * t) + square(494.f * t)) * 0.05f * ad(t - 2.6f, 0.01f, 0.3f);
        return hum + horn;
    });
}

engine::AudioClipPtr calmWind() {
    static engine::AudioClipPtr c;
    Wind wind(47, 250.f, 0.3f);
    return loop(c, "CalmWind", 0.35f, [wind](float t, int) mutable { return wind(t); });
}

engine::AudioClipPtr roadRumble() {
    static engine::AudioClipPtr c;
    Noise n(53);
    LowPass lp;
    return loop(c, "RoadRumble", 0.4f, [n, lp](float t, int) mutable {
        return lp.run(n.next(), 120.f) * 4.f * (0.8f + 0.2f * sine(0.5f * t));
    });
}

} // namespace content::sound
