#pragma once
// Full-screen effects on a camera, each with an enabled switch the graphics options and the
// nitro button flip: bloom (bright parts glow), lens flares (sun glints) and motion blur (the
// previous frames linger while boosting).
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class CameraEffect : public Behaviour {
public:
    static void describe(Operations<CameraEffect>& ops) {
        ops.computed("enabled", [](const CameraEffect& e) { return e.enabled(); });
    }
};

class Bloom : public CameraEffect {
public:
    float threshold = 0.7f; // brightness where glow begins
    float intensity = 0.6f;
    static void describe(Operations<Bloom>& ops) {
        ops.template inherit<CameraEffect>();
        ops.field("threshold", &Bloom::threshold).field("intensity", &Bloom::intensity);
    }
};

class LensFlares : public CameraEffect {
public:
    float brightness = 0.5f;
    Color tint{1.f, 0.9f, 0.7f, 1.f};
    static void describe(Operations<LensFlares>& ops) {
        ops.template inherit<CameraEffect>();
        ops.field("brightness", &LensFlares::brightness);
    }
};

class MotionBlur : public CameraEffect {
public:
    float blurAmount = 0.6f; // 0..0.95: how much of the last frame stays
    static void describe(Operations<MotionBlur>& ops) {
        ops.template inherit<CameraEffect>();
        ops.field("blurAmount", &MotionBlur::blurAmount);
    }
};

} // namespace engine
