#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderLists.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleSystem::describe(Operations<ParticleSystem>& ops) {
    ops.computed("isPlaying", [](const ParticleSystem& p) { return p.isPlaying(); })
        .computed("emission", [](const ParticleSystem& p) { return p.emission.enabled; })
        .computed("particleCount", [](const ParticleSystem& p) { return p.particleCount(); })
        .field("startColor", &ParticleSystem::startColor);
    ops.operation("Play", &ParticleSystem::Play)
        .operation("Stop", &ParticleSystem::Stop)
        .operation("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::awake() { gameObject().world().system<ParticleSystemManager>().add(*this); }

// Shown again, an effect plays from the start (the new-car sparkle each time its panel opens).
void ParticleSystem::onEnable() {
    RenderLists::join(*this, &RenderLists::particleSystems);
    // A kept one-shot shown again is stepped where a new copy of it would be: last, and not
    // before the next frame when shown during this frame's steps. Every other system keeps its
    // place, so the order of the effects' random draws stays as it was.
    if (spentHidden_) {
        spentHidden_ = false;
        gameObject().world().system<ParticleSystemManager>().add(*this);
    }
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    RenderLists::leave(*this, &RenderLists::particleSystems);
    stop(true);
}

void ParticleSystem::play() {
    if (playing_) return;
    playing_ = true;
    time_ = 0.f;
    emitDebt_ = 0.f;
    nextBurst_ = 0;
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    if (clearParticles) particles_.clear();
}

// Played out: stopped with nothing left. A system that hides when spent does so now.
void ParticleSystem::finish() {
    if (stopAction != ParticleStopAction::Disable || isAlive() || !gameObject().activeSelf()) return;
    // Hidden, it leaves the steps; shown again, it joins them at the end.
    spentHidden_ = true;
    gameObject().world().system<ParticleSystemManager>().remove(*this);
    gameObject().setActive(false);
}

Vector3 ParticleSystem::worldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::Local ? transform().transformPoint(p.position) : p.position;
}

// Where this emission's particles start from: the system's pose and the cone's spread, the same
// for every particle of one emit.
struct ParticleSystem::Emitter {
    Vector3 position;
    Quaternion rotation;
    float spread = 0.f;
};

void ParticleSystem::spawn(const Emitter& from) {
    // Particles that collide can hit and hurt, so their paths are part of the game.
    RandomStream& random = collision.enabled ? Random::game() : Random::effects();
    Particle p;
    Vector3 dir, offset;
    switch (shape.shape) {
    case ParticleShape::Cone: {
        // A direction within the cone around forward, from a point on its base disc.
        Vector2 disc = random.insideUnitCircle();
        dir = Vector3(disc.x * from.spread, disc.y * from.spread, 1.f).normalized();
        offset = Vector3(disc.x, disc.y, 0.f) * shape.radius;
        break;
    }
    case ParticleShape::Sphere:
        dir = random.onUnitSphere();
        offset = dir * (shape.radius * random.value());
        break;
    case ParticleShape::Point:
        dir = Vector3::forward();
        break;
    }
    if (simulationSpace == SimulationSpace::World) {
        p.position = from.position + from.rotation * offset;
        p.velocity = from.rotation * dir * startSpeed;
    } else {
        p.position = offset;
        p.velocity = dir * startSpeed;
    }
    p.color = startColor;
    p.size = startSize;
    p.lifetime = std::max(startLifetime, 0.001f);
    particles_.push_back(p);
}

void ParticleSystem::emit(int count) {
    const size_t room = size_t(std::max(maxParticles, 0));
    if (count <= 0 || particles_.size() >= room) return;
    const size_t want = std::min(particles_.size() + size_t(count), room);
    // A burst grows the list once, not particle by particle.
    if (want > particles_.capacity()) particles_.reserve(std::max(want, 2 * particles_.capacity()));
    Emitter from;
    if (simulationSpace == SimulationSpace::World) {
        from.position = transform().position();
        from.rotation = transform().rotation();
    }
    if (shape.shape == ParticleShape::Cone) from.spread = std::tan(clamp(shape.angle, 0.f, 89.f) * kDeg2Rad);
    while (particles_.size() < want)
        spawn(from);
}

void ParticleSystem::advanceClock(float dt) {
    // Emission. Bursts are in time order, within one cycle of `duration`.
    auto bursts = [&](float upTo) {
        for (; nextBurst_ < emission.bursts.size() && emission.bursts[nextBurst_].time <= upTo; ++nextBurst_)
            emit(emission.bursts[nextBurst_].count);
    };
    float before = time_;
    time_ += dt;
    if (emission.enabled) {
        float active = looping ? dt : std::max(0.f, std::min(time_, duration) - before);
        emitDebt_ += active * std::max(0.f, emission.rateOverTime);
        int n = int(emitDebt_);
        emitDebt_ -= float(n);
        emit(n);
        bursts(std::min(time_, duration));
    }
    if (looping && duration > 0.f)
        while (time_ >= duration) {
            time_ -= duration;
            nextBurst_ = 0;
            if (emission.enabled) bursts(time_);
        }
}

void ParticleSystem::simulate(float dt, PhysicsWorld* physicsAtHand) {
    if (dt <= 0.f) return;
    // Stopped with nothing out (most effects, most of the time): nothing to move or draw.
    if (!playing_ && particles_.empty()) return;
    if (playing_) advanceClock(dt);
    if (particles_.empty()) {
        if (!looping && playing_ && time_ >= duration) playing_ = false;
        if (!playing_) finish();
        return;
    }

    // Motion. Gravity, colour and size ends are the same for every particle of the frame.
    const bool collide = collision.enabled;
    if (collide) {
        from_.resize(particles_.size());
        for (size_t i = 0; i < particles_.size(); ++i)
            from_[i] = particles_[i].position;
    }
    const bool falls = gravityModifier != 0.f;
    // The physics world is looked up once a frame, not once a ray.
    PhysicsWorld* physics = !falls && !collide ? nullptr
                            : physicsAtHand    ? physicsAtHand
                                               : &World::current().system<PhysicsWorld>();
    const Vector3 fall = falls ? physics->gravity() * gravityModifier * dt : Vector3::zero();
    const bool fades = colorOverLifetime;
    const Color color0 = startColor, fade = endColor - startColor;
    const float size0 = startSize, grow = endSizeScale - 1.f;
    bool spent = false; // some particle's life is over: the list needs a sweep
    for (auto& p : particles_) {
        p.age += dt;
        if (falls) p.velocity += fall;
        p.position += p.velocity * dt;
        // The lerps of colour and size over life, with t already in [0, 1].
        const float t = clamp01(p.age / p.lifetime);
        if (fades)
            p.color = {color0.r + fade.r * t, color0.g + fade.g * t, color0.b + fade.b * t,
                       color0.a + fade.a * t};
        p.size = size0 * (1.f + grow * t);
        spent |= p.age >= p.lifetime;
    }

    // The system's pose, for particles kept in its own space.
    const bool local = simulationSpace == SimulationSpace::Local;
    Vector3 origin, lossy;
    Quaternion turn;
    if (local && (collide || trigger.enabled)) {
        origin = transform().position();
        turn = transform().rotation();
        lossy = transform().lossyScale();
    }
    auto toWorld = [&](Vector3 v) { return local ? origin + turn * scale(lossy, v) : v; };

    // Collisions along each particle's path this frame, reported after the sweep.
    struct Report {
        Ref<GameObject> receiver, other;
    };
    std::vector<Report> reports;
    // Where anything the rounds can hit stands, as one box, widened well past any rounding of the
    // rays: a path clear of it asks the physics nothing.
    Bounds reach;
    if (collide && physics->queryReach(collision.collidesWith, QueryTriggerInteraction::Ignore, reach)) {
        Vector3 lo = reach.min(), hi = reach.max();
        const float far = std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(lo.z), std::fabs(hi.x),
                                    std::fabs(hi.y), std::fabs(hi.z)});
        const Vector3 pad = Vector3::one() * (1.f + far * 1e-4f);
        lo -= pad;
        hi += pad;
        auto clear = [&](Vector3 a, Vector3 b) {
            return std::max(a.z, b.z) < lo.z || std::min(a.z, b.z) > hi.z || std::max(a.x, b.x) < lo.x ||
                   std::min(a.x, b.x) > hi.x || std::max(a.y, b.y) < lo.y || std::min(a.y, b.y) > hi.y;
        };
        Transform& root = transform().root();
        for (size_t i = 0; i < particles_.size(); ++i) {
            Particle& p = particles_[i];
            if (p.age >= p.lifetime) continue;
            Vector3 a = toWorld(from_[i]), b = toWorld(p.position);
            if (clear(a, b)) continue;
            Vector3 d = b - a;
            float len = d.magnitude();
            if (len <= 1e-6f) continue;
            // The nearest hit is nearly always the answer; only when it is the system's own object
            // are the hits behind it looked through.
            RaycastHit nearest;
            if (!physics->raycast(a, d / len, nearest, len, collision.collidesWith,
                                  QueryTriggerInteraction::Ignore))
                continue;
            const RaycastHit* best = &nearest;
            std::vector<RaycastHit> hits;
            auto own = [&](const RaycastHit& h) {
                return !h.collider ||
                       (collision.ignoreOwnColliders && h.collider->transform().isChildOf(root));
            };
            if (own(nearest)) {
                hits = physics->raycastAll(a, d / len, len, collision.collidesWith,
                                           QueryTriggerInteraction::Ignore);
                best = nullptr;
                for (const auto& h : hits) {
                    if (own(h)) continue;
                    if (!best || h.distance < best->distance) best = &h;
                }
                if (!best) continue;
            }
            GameObject& other = best->collider->gameObject();
            if (collision.sendCollisionMessages) {
                reports.push_back({&gameObject(), &other});
                reports.push_back({&other, &gameObject()});
                if (Rigidbody* rb = best->collider->attachedRigidbody())
                    if (&rb->gameObject() != &other) reports.push_back({&rb->gameObject(), &gameObject()});
            }
            if (collision.bounce > 0.f) {
                Vector3 n = best->normal;
                Vector3 v = p.velocity;
                p.velocity = (v - n * (2.f * dot(v, n))) * collision.bounce;
                Vector3 at = best->point + n * 0.01f;
                p.position = local ? transform().inverseTransformPoint(at) : at;
            } else {
                p.age = p.lifetime; // used up on the hit
                spent = true;
            }
        }
    }

    // Trigger volumes.
    int enters = 0;
    if (trigger.enabled && !trigger.colliders.empty()) {
        for (auto& p : particles_) {
            if (p.age >= p.lifetime) continue;
            Vector3 w = toWorld(p.position);
            uint32_t now = 0;
            for (size_t k = 0; k < trigger.colliders.size() && k < 32; ++k) {
                Collider* c = trigger.colliders[k].get();
                if (c && c->isActiveAndEnabled() && (c->closestPoint(w) - w).sqrMagnitude() < 1e-8f)
                    now |= 1u << k;
            }
            if (now & ~p.insideTriggers) {
                ++enters;
                if (trigger.killOnEnter) {
                    p.age = p.lifetime;
                    spent = true;
                }
            }
            p.insideTriggers = now;
        }
    }

    if (spent) std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!looping && playing_ && time_ >= duration && particles_.empty()) playing_ = false;
    if (reports.empty() && enters == 0) {
        if (!isAlive()) finish();
        return;
    }

    // Reports last: a receiver may destroy either object or this system.
    Ref<ParticleSystem> self(this);
    Ref<GameObject> own(&gameObject());
    for (auto& report : reports) {
        GameObject* r = report.receiver.get();
        GameObject* other = report.other.get();
        if (!r || !other) continue;
        std::vector<Ref<Component>> list;
        for (auto& c : r->components())
            list.emplace_back(c.get());
        for (auto& c : list)
            if (c && c->isActiveAndEnabled()) c->onParticleCollision(*other);
    }
    if (enters > 0 && self && own) {
        std::vector<Ref<Component>> list;
        for (auto& c : own->components())
            list.emplace_back(c.get());
        for (auto& c : list)
            if (c && c->isActiveAndEnabled()) c->onParticleTrigger();
    }
    if (self && !isAlive()) finish();
}

void ParticleSystemManager::remove(ParticleSystem& p) {
    // Emptied in place, not erased: this may run inside the loop below, which sweeps next frame.
    for (auto& entry : systems_)
        if (entry.get() == &p) entry.reset();
}

void ParticleSystemManager::afterLateUpdate() {
    std::erase_if(systems_, [](const Ref<ParticleSystem>& p) { return !p; });
    const float dt = Time::deltaTime();
    // Systems live as long as their world: once there, the physics world is kept at hand.
    if (!physics_) physics_ = World::current().findSystem<PhysicsWorld>();
    const size_t n = systems_.size();
    for (size_t i = 0; i < n && i < systems_.size(); ++i) {
        ParticleSystem* p = systems_[i].get();
        if (p && p->isActiveAndEnabled() && !p->gameObject().destroyed()) p->simulate(dt, physics_);
    }
}

} // namespace engine
