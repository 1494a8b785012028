/*
 * Fits a player car with the parts for nitro and road hazards. fitExhausts builds a mirrored pair
 * of pipes, each with its own smoke, flame and looping roar, and hands those three to the pipe's
 * CarExhaust through pointers. fitHazardDetectors adds two detectors and a hidden fire, which it
 * passes to the second detector. All the particle systems come from one helper that sets the
 * shared look, and the callers then adjust what differs.
 */
#include "content/templates/CarExhausts.h"

#include "content/sound/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/combat/CarExhaust.h"
#include "game/enemies/PlayerDrumCollDetect.h"
#include "game/enemies/colliderwihtAgg.h"

namespace content {
namespace {
constexpr float kPipeSpread = 0.45f, kPipeHeight = 0.3f;
constexpr float kFlameVolume = 0.6f;

// Gives go a cone emitter that fades to its own colour at zero alpha. The narrow cone (angle 8,
// radius 0.05) suits a pipe, so a caller wanting a wider source overrides the shape afterwards.
engine::ParticleSystem& particles(engine::GameObject& go, engine::Color colour, float size, float speed,
                                  float life, float rate, engine::BlendMode blend) {
    auto& ps = go.add<engine::ParticleSystem>();
    ps.startColor = colour;
    ps.startSize = size;
    ps.startSpeed = speed;
    ps.startLifetime = life;
    ps.emission.rateOverTime = rate;
    ps.shape.shape = engine::ParticleShape::Cone;
    ps.shape.angle = 8.f;
    ps.shape.radius = 0.05f;
    ps.colorOverLifetime = true;
    ps.endColor = {colour.r, colour.g, colour.b, 0.f};
    ps.material = engine::makeMaterial("Exhaust", engine::Color::white(), blend);
    return ps;
}
} // namespace

void fitExhausts(engine::GameObject& car, engine::Vector3 size) {
    // The clip list is a static shared by the cars, so it is filled only while empty; a list set
    // earlier is kept.
    if (engine::VehicleSettings::exhaustFlameClips.empty())
        engine::VehicleSettings::exhaustFlameClips = {sound::boostFlame()};
    for (float side : {-1.f, 1.f}) {
        // Facing back, so the particles stream out behind the car.
        auto& pipe = engine::createObject(side < 0 ? "ExhaustL" : "ExhaustR", &car.transform());
        // The pipe sits 0.05 behind the rear face: a body 4 long puts it at z = -2.05.
        pipe.transform().setLocalPosition({side * kPipeSpread, kPipeHeight, -size.z * 0.5f - 0.05f});
        pipe.transform().setLocalEulerAngles({0.f, 180.f, 0.f});
        auto& exhaust = pipe.add<CarExhaust>();
        auto& smoke = engine::createObject("Smoke", &pipe.transform());
        auto& puff = particles(smoke, {0.55f, 0.55f, 0.58f, 0.5f}, 0.3f, 2.f, 0.7f, 14.f,
                               engine::BlendMode::Transparent);
        puff.endSizeScale = 3.f;
        exhaust.smoke = &puff;
        auto& flame = engine::createObject("Flame", &pipe.transform());
        // The colour is read from the CarExhaust, so that component has to be added before the
        // flame is built.
        auto& fire =
            particles(flame, exhaust.boostFlameColor, 0.35f, 9.f, 0.14f, 70.f, engine::BlendMode::Additive);
        // The rate of 70 stays set while emission is off, so enabling emission is enough to light
        // the flame.
        fire.emission.enabled = false;
        fire.endSizeScale = 0.3f;
        exhaust.flame = &fire;
        auto& roar = pipe.add<engine::AudioSource>();
        roar.playOnAwake = false;
        roar.loop = true;
        roar.volume = kFlameVolume;
        exhaust.flameSound = &roar;
    }
}

void fitHazardDetectors(engine::GameObject& car, engine::Vector3 size) {
    car.add<PlayerDrumCollDetect>();
    auto& detector = car.add<colliderwihtAgg>();
    auto& flames = engine::createObject("FireOnCar", &car.transform());
    flames.transform().setLocalPosition({0.f, size.y * 0.8f, 0.f});
    flames.transform().setLocalEulerAngles({-90.f, 0.f, 0.f}); // up
    auto& fire =
        particles(flames, {1.f, 0.5f, 0.12f, 0.9f}, 0.6f, 3.f, 0.5f, 50.f, engine::BlendMode::Additive);
    fire.shape.radius = size.x * 0.4f;
    fire.shape.angle = 20.f;
    // Built hidden; the detector holds the pointer to show it by.
    flames.setActive(false);
    detector.FireOnCar = &flames;
}

} // namespace content
