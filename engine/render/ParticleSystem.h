#pragma once
// A particle effect: emits particles (rate per second and bursts) from a cone or sphere, moves them
// with their speed and gravity, and the renderer draws each as a camera-facing quad of its colour
// and size. With collision on, a particle that meets a collider reports onParticleCollision once,
// to the components of this system's object (with the hit object) and of the hit object (with
// this system's object), then dies unless it bounces. Particles entering one of the trigger
// volumes raise onParticleTrigger on this system's object, once a frame. Runs on game time.
// A one-shot set to hide its object when spent can be shown again to play anew, as a fresh copy
// of it would: effects that come often (hit sparks) are kept and replayed instead of remade.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class PhysicsWorld;

struct Particle {
    Vector3 position; // in the simulation space (world, or the system's own space)
    Vector3 velocity;
    Color color = Color::white();
    float size = 1.f;
    float age = 0.f;
    float lifetime = 1.f;
    uint32_t insideTriggers = 0; // which trigger volumes it is in (first 32)
};

enum class ParticleShape { Cone, Sphere, Point };
enum class SimulationSpace { World, Local };
// What a system does once it has stopped and its last particle is gone.
enum class ParticleStopAction { None, Disable };

struct ParticleBurst {
    float time = 0.f;
    int count = 1;
};

class ParticleSystem : public Behaviour {
public:
    // Main.
    float duration = 5.f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.f;
    float startSpeed = 5.f;
    float startSize = 1.f;
    Color startColor = Color::white();
    float gravityModifier = 0.f;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::World;
    // Disable: the object hides itself; shown again, it plays from the start and takes its turn
    // after the systems already playing, as a new copy would.
    ParticleStopAction stopAction = ParticleStopAction::None;
    MaterialPtr material;

    // Over each particle's life: colour blends from the start colour to endColor (if set),
    // size scales to endSizeScale.
    bool colorOverLifetime = false;
    Color endColor = Color::clear();
    float endSizeScale = 1.f;

    struct Emission {
        bool enabled = true;
        float rateOverTime = 10.f;
        std::vector<ParticleBurst> bursts;
    } emission;

    struct Shape {
        ParticleShape shape = ParticleShape::Cone;
        float angle = 25.f; // cone half-angle, degrees, around the object's forward axis
        float radius = 1.f;
    } shape;

    struct CollisionModule {
        bool enabled = false;
        int collidesWith = ~0; // layer mask
        float bounce = 0.f;    // 0: a particle that hits dies; otherwise the speed it keeps
        bool sendCollisionMessages = true;
        bool ignoreOwnColliders = true; // the object that fires does not hit itself
    } collision;

    struct TriggerModule {
        bool enabled = false;
        std::vector<Ref<Collider>> colliders;
        bool killOnEnter = false;
    } trigger;

    static void describe(Operations<ParticleSystem>& ops);

    void play();
    // Stops emitting; particles already out live on unless `clear`.
    void stop(bool clear = false);
    void clear() { particles_.clear(); }
    void emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emission.enabled && (looping || time_ < duration); }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    float time() const { return time_; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    Vector3 worldPosition(const Particle& p) const;

    void Play() { play(); }
    void Stop() { stop(); }
    void Clear() { clear(); }

    // Advances by dt seconds (the particle system manager does this once a frame, with the
    // world's physics at hand when it has one).
    void simulate(float dt, PhysicsWorld* physics = nullptr);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Emitter;
    void spawn(const Emitter& from);
    void advanceClock(float dt);
    void finish();
    std::vector<Particle> particles_;
    std::vector<Vector3> from_; // each particle's position before this frame's step
    bool playing_ = false;
    bool spentHidden_ = false; // hidden by its stop action, not yet shown again
    float time_ = 0.f;
    float emitDebt_ = 0.f;
    size_t nextBurst_ = 0;
};

// Steps every live particle system after late update.
class ParticleSystemManager : public System {
public:
    // Steps `p` after every system already in, from the next loop on when added during one.
    void add(ParticleSystem& p) { systems_.emplace_back(&p); }
    void remove(ParticleSystem& p);
    void afterLateUpdate() override;

private:
    std::vector<Ref<ParticleSystem>> systems_;
    PhysicsWorld* physics_ = nullptr;
};

} // namespace engine
