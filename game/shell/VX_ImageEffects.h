#pragma once
// The graphics options: bloom, lens flares and high-quality lights, each kept in its saved-state
// key ("Bloom", "LensFlare", "HQLights", 0 or 1). When created it fills in absent keys from the
// driving-rules defaults and applies all three: the two camera effects on or off, and the
// per-pixel light count 10 or 0.
#include "engine/core/Engine.h"
#include "engine/render/CameraEffect.h"

class VX_ImageEffects : public engine::Behaviour {
public:
    HG_COMPONENT(VX_ImageEffects)
    static constexpr int kHighQualityLights = 10;

    // The camera effects switched; when not set, the first of each kind in the loaded scenes.
    HG_FIELD(engine::Ref<engine::Bloom>, bloom);
    HG_FIELD(engine::Ref<engine::LensFlares>, lensFlares);

    static void describe(engine::Operations<VX_ImageEffects>& ops);

    void awake() override;
    // Applies the three keys as they stand.
    void ApplyEffects();
};

// One of the three toggle buttons. When it first runs it writes its own key if absent (bloom 0,
// lens flares 1, lights 0); a press flips 0 and 1 (any other value stays) and re-applies the
// effects. `onMark` shows while the option is on.
class VX_ImageEffectsToggle : public engine::Behaviour {
public:
    HG_COMPONENT(VX_ImageEffectsToggle)
    enum class Option { Bloom, LensFlare, HQLights };
    HG_FIELD(Option, option, Option::Bloom);
    HG_FIELD(engine::Ref<engine::GameObject>, onMark);

    static void describe(engine::Operations<VX_ImageEffectsToggle>& ops);
    static const char* keyOf(Option o);
    static int defaultOf(Option o);

    void start() override;
    void Toggle();

private:
    void showMark();
};
