/*
 * Synthesises the effects, jingles, taunts and music from oscillators, noise and short envelopes.
 * Each public function keeps its clip in a static slot filled through once(), so later calls share
 * the same clip. One-shot sounds give render() a function of time; noisy loops render a little
 * extra and crossfade it away; the two pieces of music are step patterns played through track().
 * Noise and filters carry state from sample to sample, so each sound owns its own set.
 */
#include "content/sound/Sounds.h"

#include "content/sound/Synth.h"

#include <array>

namespace content::sound {

using namespace synth;

namespace {
// Built once on first use (the samples themselves only when first heard).
template <class F> engine::AudioClipPtr once(engine::AudioClipPtr& slot, F make) {
    // The slot belongs to the caller's static, which keeps the clip alive between calls.
    if (!slot) slot = make();
    return slot;
}

float kick(float t) {
    // A thump: a sine falling from 130 to 45 Hz.
    float f = 45.f + 85.f * std::exp(-t * 30.f);
    // The phase is the integral of the falling frequency. Using f * t instead would bend the pitch
    // too far: at 1/15 s it would dip to about 33 Hz, below the 45 Hz it should settle on.
    return std::sin(kTau * (45.f * t + 85.f * (1.f - std::exp(-t * 30.f)) / 30.f)) * ad(t, 0.002f, 0.14f) *
           (f > 0);
}

// The generator comes by reference, so overlapping hits draw on from one stream of noise and do
// not repeat each other.
float snare(float t, Noise& n) { return (n.next() * 0.8f + sine(180.f * t) * 0.4f) * ad(t, 0.001f, 0.07f); }

float hat(float t, Noise& n, LowPass& lp) {
    float x = n.next();
    return (x - lp.run(x, 6000.f)) * ad(t, 0.001f, 0.025f); // noise minus its low end
}

// A looping track: `steps` steps of `stepLen` seconds, rendered twice so the second pass starts
// with the first pass's tails, and the second pass is kept.
size_t trackFrames(int steps, float stepLen) {
    // Counts both passes and drops the first half, rounded down, exactly as track() does: of 5
    // frames, 2 go and 3 stay. The two must agree, because a clip's length is declared before its
    // samples are made.
    const size_t all = frameCount(float(steps) * stepLen * 2.f);
    return all - all / 2;
}
// `voice` is given a step's index in the pattern and the time since that step began. `tails` is
// how many earlier steps may still be heard, so a sound is cut off after tails + 1 steps.
std::vector<float> track(int steps, float stepLen, int tails, const std::function<float(int, float)>& voice) {
    const float loop = float(steps) * stepLen;
    auto all = samples(loop * 2.f, [&](float t, int) {
        int step = int(t / stepLen);
        float v = 0.f;
        for (int k = 0; k <= tails; ++k) {
            int s = step - k;
            // Nothing precedes the very first step. The tails missing there affect only the first
            // pass, which is thrown away.
            if (s < 0) break;
            // The index wraps but the time does not. With 128 steps, step 130 looking back 3 finds
            // step 127, so the pattern's end rings on into its repeat.
            v += voice(s % steps, t - float(s) * stepLen);
        }
        return v;
    });
    return std::vector<float>(all.begin() + (long)(all.size() / 2), all.end());
}
} // namespace

engine::AudioClipPtr machineGunShot() {
    static engine::AudioClipPtr c;
    return once(c, [] {
        // The generator and filter live inside the function and change with every sample, hence
        // `mutable`.
        return render("MachineGunShot", 0.14f, [n = Noise(7), lp = LowPass()](float t, int) mutable {
            // Three layers with their own decays: an 18 ms crack, a 50 ms muffled body and a 30 ms
            // thump at 95 Hz.
            float crack = n.next() * ad(t, 0.0005f, 0.018f);
            float body = lp.run(n.next(), 1800.f) * ad(t, 0.001f, 0.05f) * 2.f;
            return crack + body + sine(95.f * t) * ad(t, 0.001f, 0.03f) * 0.6f;
        });
    });
}

engine::AudioClipPtr missileLaunch() {
    static engine::AudioClipPtr c;
    return once(c, [] {
        return render("MissileLaunch", 1.2f, [n = Noise(11), lp = LowPass()](float t, int) mutable {
            // A whoosh that opens up and a rising whistle as it leaves.
            float cutoff = 400.f + 3000.f * std::min(t * 2.f, 1.f);
            float whoosh = lp.run(n.next(), cutoff) * ad(t, 0.05f, 0.45f);
            // Since t also multiplies the 500 t term, the pitch climbs 1000 Hz per second, from
            // 700 Hz to 1900 Hz at the end.
            float whistle = sine((700.f + 500.f * t) * t) * ad(t, 0.1f, 0.35f) * 0.15f;
            return whoosh * 1.5f + whistle;
        });
    });
}

engine::AudioClipPtr explosion() {
    static engine::AudioClipPtr c;
    return once(c, [] {
        return render(
            "Explosion", 1.8f, [n = Noise(3), lp = LowPass(), lp2 = LowPass()](float t, int) mutable {
                // The filter closes from 1800 towards 300 Hz, so the blast dulls as it fades. The
                // crackle has a second filter because each one remembers its own past input.
                float rumble =
                    lp.run(n.next(), 300.f + 1500.f * std::exp(-t * 6.f)) * ad(t, 0.003f, 0.5f) * 3.f;
                float crackle = lp2.run(n.next(), 4000.f) * ad(t, 0.001f, 0.08f);
                // The exponential term starts the boom at 120 Hz and lets it sink to 40 Hz.
                float boom = sine(40.f * t + 10.f * (1.f - std::exp(-t * 8.f))) * ad(t, 0.002f, 0.35f);
                return rumble + crackle + boom;
            });
    });
}

engine::AudioClipPtr hit() {
    static engine::AudioClipPtr c;
    return once(c, [] {
        return render("Hit", 0.18f, [n = Noise(5)](float t, int) mutable {
            // A metallic clank: two inharmonic partials and a tick of noise.
            return (sine(620.f * t) * 0.6f + sine(1470.f * t) * 0.4f) * ad(t, 0.0005f, 0.05f) +
                   n.next() * ad(t, 0.0005f, 0.008f);
        });
    });
}

engine::AudioClipPtr engineHum() {
    static engine::AudioClipPtr c;
    return once(c, [] {
        // One second, every partial a whole number of cycles in it, so the loop is seamless.
        return render(
            "EngineHum", 1.f,
            [](float t, int) {
                // Runs from 0 to 1 thirty times a second, which moves the loudness between 0.6 and
                // 1.0. A new frequency here must be a whole number too: 62.5 Hz would end half a
                // cycle out and click at the seam.
                float firing = 0.5f + 0.5f * sine(30.f * t); // the cylinders' pulse
                return (saw(60.f * t) * 0.5f + square(30.f * t) * 0.25f + sine(120.f * t) * 0.3f) *
                       (0.6f + 0.4f * firing);
            },
            0.7f);
    });
}

engine::AudioClipPtr boostFlame() {
    static engine::AudioClipPtr c;
    return once(c, [] {
        // The 0.3 s fade is taken out of the 2.3 s rendered, leaving a loop of about 2 s.
        const float seconds = 2.3f, fade = 0.3f;
        const size_t all = frameCount(seconds);
        return deferred(
            "BoostFlame", all - fadeFrames(all, fade),
            [=] {
                Noise n(13);
                LowPass lp;
                auto s = samples(seconds, [&](float t, int) {
                    // The 7 Hz flutter and the 55 Hz tone both complete whole cycles in 2 s, so
                    // only the noise needs the crossfade to hide the seam.
                    return lp.run(n.next(), 2500.f) * (0.8f + 0.2f * sine(7.f * t)) + sine(55.f * t) * 0.15f;
                });
                crossfadeLoop(s, fade);
                return s;
            },
            0.8f);
    });
}

engine::AudioClipPtr burn() {
    static engine::AudioClipPtr c;
    return once(c, [] {
        const float seconds = 3.3f, fade = 0.3f;
        const size_t all = frameCount(seconds);
        return deferred(
            "Burn", all - fadeFrames(all, fade),
            [=] {
                Noise n(17), pops(19);
                LowPass lp;
                auto s = samples(seconds, [&](float, int) {
                    float roar = lp.run(n.next(), 700.f);
                    // The pops have their own generator: one draw decides whether a pop happens,
                    // and the next sets its strength.
                    float crackle =
                        pops.next() > 0.996f ? pops.next() * 3.f : 0.f; // sparse pops of burning wood
                    return roar * 1.5f + crackle;
                });
                crossfadeLoop(s, fade);
                return s;
            },
            0.7f);
    });
}

engine::AudioClipPtr buttonClick() {
    static engine::AudioClipPtr c;
    return once(c, [] {
        return render(
            "ButtonClick", 0.08f,
            [](float t, int) {
                // The 12 ms decay has died away well before the 80 ms clip ends.
                return (square(1200.f * t, 0.3f) * 0.4f + sine(2400.f * t) * 0.6f) * ad(t, 0.0005f, 0.012f);
            },
            0.6f);
    });
}

namespace {
// A short tune of (midi note, beats) with a square lead over a triangle bass an octave down.
engine::AudioClipPtr jingle(const std::string& name, const std::vector<std::pair<int, float>>& notes,
                            float beat) {
    // The notes' lengths added up, to which 0.6 s is added for the last one to ring. The win tune
    // has 5 beats of 0.16 s, so it lasts 0.8 + 0.6 = 1.4 s.
    float total = 0.f;
    for (auto& nb : notes)
        total += nb.second * beat;
    // The notes are copied in, because the samples are made later, after the caller's list is
    // gone.
    return render(name, total + 0.6f, [notes, beat](float t, int) {
        float start = 0.f, v = 0.f;
        for (auto& [note_, beats] : notes) {
            float len = beats * beat, lt = t - start;
            // Each note rings up to 0.5 s past its length, over the notes that follow. That stays
            // inside the 0.6 s added to the total.
            if (lt >= 0.f && lt < len + 0.5f) {
                float f = note(note_);
                // The decay grows with the note, so long notes sustain and short ones stay crisp.
                float env = ad(lt, 0.01f, len * 0.6f + 0.05f);
                v += (square(f * lt, 0.25f) * 0.35f + triangle(f * 0.5f * lt) * 0.5f) * env;
            }
            start += len;
        }
        return v;
    });
}
} // namespace

engine::AudioClipPtr winJingle() {
    static engine::AudioClipPtr c;
    return once(c, [] {
        // Climbs a C major chord to the upper C, steps back to G and holds the C for two beats.
        return jingle("WinJingle", {{72, 0.5f}, {76, 0.5f}, {79, 0.5f}, {84, 1.f}, {79, 0.5f}, {84, 2.f}},
                      0.16f);
    });
}

engine::AudioClipPtr loseJingle() {
    static engine::AudioClipPtr c;
    // Falls by semitones and holds the last note for three beats.
    return once(c, [] { return jingle("LoseJingle", {{67, 1.f}, {66, 1.f}, {65, 1.f}, {64, 3.f}}, 0.28f); });
}

engine::AudioClipPtr taunt(int which) {
    static std::array<engine::AudioClipPtr, kTauntCount> made;
    // Wraps any number into range. The remainder of a negative number is negative in C++, hence
    // the added count: with 3 taunts, -1 becomes 2.
    int i = ((which % kTauntCount) + kTauntCount) % kTauntCount;
    return once(made[size_t(i)], [i] {
        // A gruff voice: a buzzing pitch through two vowel formants, in a few syllables.
        struct Syllable {
            float start, length, pitch, f1, f2;
        };
        static const std::vector<Syllable> words[kTauntCount] = {
            {{0.f, 0.18f, 150.f, 700.f, 1200.f}, {0.24f, 0.3f, 130.f, 700.f, 1200.f}}, // "ha-haa"
            {{0.f, 0.22f, 170.f, 500.f, 1900.f}, {0.3f, 0.35f, 120.f, 600.f, 1000.f}}, // "get out"
            {{0.f, 0.15f, 140.f, 300.f, 2200.f},
             {0.2f, 0.15f, 150.f, 700.f, 1100.f},
             {0.42f, 0.3f, 110.f, 450.f, 800.f}}, // "you're done"
        };
        // Refers into a static table, so the reference the sample function keeps is still valid
        // when the clip is rendered later.
        const auto& w = words[i];
        // Takes the last syllable listed as the one that ends last, so the rows must stay in time
        // order. The first taunt lasts 0.24 + 0.3 + 0.1 = 0.64 s.
        float total = w.back().start + w.back().length + 0.1f;
        return render(
            "Taunt" + std::to_string(i + 1), total,
            [&w, n = Noise(23u + unsigned(i))](float t, int) mutable {
                float v = 0.f;
                for (const auto& s : w) {
                    float lt = t - s.start;
                    if (lt < 0.f || lt > s.length) continue;
                    // Half a sine over the syllable, zero at both ends, so it starts and stops
                    // without a click.
                    float env = std::sin(3.14159f * lt / s.length);
                    // f0 is multiplied by lt to give the phase, so the pitch heard falls twice as
                    // far as f0 does: a syllable at 150 Hz ends near 75 Hz, while f0 ends at
                    // 112.5.
                    float f0 = s.pitch * (1.f - 0.25f * lt / s.length); // falls at the end, as a sneer does
                    float buzz = saw(f0 * lt) + n.next() * 0.15f;
                    // Formants as resonant sines locked to the nearest harmonic.
                    float h1 = std::round(s.f1 / f0), h2 = std::round(s.f2 / f0);
                    // The rounding keeps formants in tune with the buzz: at the start of "ha", 700
                    // / 150 = 4.67 becomes 5, so the first formant sounds at five times f0.
                    v += (buzz * 0.2f + sine(h1 * f0 * lt) * 0.6f + sine(h2 * f0 * lt) * 0.35f) * env;
                }
                return v;
            },
            0.8f);
    });
}

engine::AudioClipPtr gameplayMusic() {
    static engine::AudioClipPtr c;
    return once(c, [] {
        // 132 beats a minute, sixteenth-note steps, eight bars over A minor, F, C, G.
        constexpr float step = 60.f / 132.f / 4.f;
        // Eight bars of 16 steps. At about 0.114 s a step the loop lasts some 14.5 s, and twice
        // that is rendered.
        constexpr int steps = 128;
        return deferred(
            "GameplayMusic", trackFrames(steps, step),
            [] {
                const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
                Noise noise(29);
                LowPass hatLp, bassLp;
                // With 6 tails each step is heard for 7 steps, about 0.8 s, so sounds added here
                // should have faded by then.
                return track(steps, step, 6, [&](int st, float t) {
                    int beat16 = st % 16, bar = st / 16;
                    // Each chord holds for two bars: bars 0 and 1 take the first, 6 and 7 the
                    // last.
                    const int* chord = chords[(bar / 2) % 4];
                    float v = 0.f;
                    // Kick on every beat, snare on the second and fourth, hats on the odd
                    // sixteenths between.
                    if (beat16 % 4 == 0) v += kick(t) * 0.9f;
                    if (beat16 == 4 || beat16 == 12) v += snare(t, noise) * 0.45f;
                    if (beat16 % 2 == 1) v += hat(t, noise, hatLp) * 0.25f;
                    if (beat16 % 2 == 0) {
                        // The bass takes the chord's root two octaves down and jumps up an octave
                        // on each off-beat eighth: 33 and 45 under the first chord.
                        float f = note(chord[0] - 24 + (beat16 % 4 == 2 ? 12 : 0));
                        v += bassLp.run(saw(f * t), 900.f) * ad(t, 0.003f, 0.1f) * 0.5f;
                    }
                    // Arpeggio up the chord, two octaves up, every step.
                    float fa = note(chord[st % 3] + 12 + (st % 6 >= 3 ? 12 : 0));
                    // The figure repeats every six steps, 69, 72, 76, 81, 84, 88 on the first
                    // chord. Six does not divide the 16 steps of a bar, so its accents shift from
                    // bar to bar.
                    v += square(fa * t, 0.25f) * ad(t, 0.002f, 0.05f) * 0.12f;
                    return v;
                });
            },
            0.75f);
    });
}

engine::AudioClipPtr menuMusic() {
    static engine::AudioClipPtr c;
    return once(c, [] {
        // 96 beats a minute in eighth-note steps: soft pads, a bell melody and a light kick.
        constexpr float step = 60.f / 96.f / 2.f;
        // Eight bars of 8 steps at 0.3125 s make a 20 s loop: the four chords pass twice and the
        // 16-step melody four times.
        constexpr int steps = 64;
        return deferred(
            "MenuMusic", trackFrames(steps, step),
            [] {
                const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
                const int melody[16] = {76, 0, 74, 72, 0, 71, 72, 0, 69, 0, 71, 72, 74, 0, 72, 0};
                LowPass padLp;
                // Ten tails let a step sound for about 3.4 s, longer than the 2.5 s bar, so each
                // pad overlaps the next chord.
                return track(steps, step, 10, [&](int st, float t) {
                    int bar = st / 8, in = st % 8;
                    const int* chord = chords[bar % 4];
                    float v = 0.f;
                    if (in == 0 || in == 4) v += kick(t) * 0.4f;
                    if (in == 0) {
                        // Pad: three detuned saws swelling over the bar.
                        float pad = 0.f;
                        for (int k = 0; k < 3; ++k) {
                            float f = note(chord[k]);
                            // Each chord note is a pair of saws 0.4 percent apart, which beat
                            // slowly against each other: about once a second at middle C.
                            pad += saw(f * t) + saw(f * 1.004f * t);
                        }
                        v += padLp.run(pad, 1200.f) * ad(t, 0.6f, 2.2f) * 0.12f;
                    }
                    int m = melody[st % 16];
                    // A zero in the melody is a rest; the previous note goes on ringing through
                    // its tail.
                    if (m) {
                        float f = note(m);
                        // The third partial sits slightly off three times the pitch, which gives
                        // the bell its shimmer.
                        v += (sine(f * t) + sine(2.f * f * t) * 0.3f + sine(3.01f * f * t) * 0.12f) *
                             ad(t, 0.004f, 0.45f) * 0.3f;
                    }
                    return v;
                });
            },
            0.7f);
    });
}

} // namespace content::sound
