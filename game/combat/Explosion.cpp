/*
 * Two independent effects that do their work once, in start(): one plays a sound and pushes nearby
 * bodies, the other scatters pieces of a prefab.
 */
#include "game/combat/Explosion.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

void Explosion::start() {
    const auto centre = transform().position();
    const auto reached = engine::Physics::overlapSphere(centre, float(Radius));
    if (!Sounds.empty())
        engine::AudioSource::playClipAtPoint(
            Sounds[size_t(engine::Random::effects().range(0, int(Sounds.size())))], centre);
    // The loop runs over colliders, so a body with several in reach gets the force several times.
    for (auto* c : reached)
        if (auto* body = c->attachedRigidbody())
            body->addExplosionForce(float(Force), centre, float(Radius), kUpwards);
}

void ExplosionObject::start() {
    // Removes the emitter even when there is no Prefab. The pieces have their own timer, so by
    // default they last 2 seconds against its 0.2.
    engine::destroy(gameObject(), kLife);
    if (!Prefab) return;
    const auto centre = transform().position();
    for (int i = 0; i < Num; ++i) {
        // Whole draws divided by ten give steps of a tenth: -7 becomes -0.7. The y range reaches
        // further up than down, so pieces tend to start above the centre.
        const engine::Vector3 offset{float(engine::Random::range(-10, 10)) / 10.f,
                                     float(engine::Random::range(-10, 20)) / 10.f,
                                     float(engine::Random::range(-10, 10)) / 10.f};
        auto& piece = engine::instantiate(Prefab, centre + offset, engine::Random::rotation());
        engine::destroy(piece, LifeTimeObject);
        const int scale = RandomScale ? engine::Random::range(1, Scale) : Scale;
        // A scale of zero or less leaves the piece at its prefab's size.
        if (scale > 0) piece.transform().setLocalScale(engine::Vector3::one() * float(scale));
        if (auto* body = piece.getComponent<engine::Rigidbody>())
            body->addForce({engine::Random::range(-Force.x, Force.x),
                            engine::Random::range(-Force.y, Force.y),
                            engine::Random::range(-Force.z, Force.z)});
    }
}
