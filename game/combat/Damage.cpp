#include "game/combat/Damage.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/SharedStatics.h"
#include "game/enemies/AnimationForHeli.h"
#include "game/enemies/AnimationForJahaz.h"
#include "game/enemies/CarCheck.h"
#include "game/enemies/EnemyDamageBase.h"
#include "game/enemies/hitEffectOnHeli.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_PlayerHandler.h"

namespace {

constexpr const char* kApplyDamageToPlayer = "ApplyDamageToPlayer";
constexpr const char* kApplyDamageToEnemy = "ApplyDamageToEnemy";

// Hurts an enemy car directly, with its explosion hit effect; true when its hit points are gone.
bool hurtEnemy(engine::GameObject& enemy, float amount) {
    auto* m = enemy.getComponentInParent<EnemyDamageBase>();
    if (!m) return false;
    if (m->Expolision_Effect) engine::instantiate(m->Expolision_Effect, &m->transform());
    m->ApplyDamageToEnemy(amount);
    return m->hitPoints() <= 0.f;
}

// A ship or helicopter reached by an explosion: the blast burns on the part it reached, the hit
// one's display drops, and the one in play (the line has one at a time) goes into its destroy fall.
void burnOn(engine::GameObject& target) {
    auto* fx = target.getComponent<hitEffectOnHeli>();
    if (fx && fx->HitEffect) engine::instantiate(fx->HitEffect, &target.transform());
}
void hitShip(engine::GameObject& target) {
    burnOn(target);
    if (auto* ship = target.getComponentInParent<AnimationForJahaz>()) ship->ApplyHealth();
    if (auto* inPlay = AnimationForJahaz::Instance.get()) inPlay->Destroy_heli();
}
void hitHeli(engine::GameObject& target) {
    burnOn(target);
    if (auto* heli = target.getComponentInParent<AnimationForHeli>()) heli->ApplyHealth();
    if (auto* inPlay = AnimationForHeli::Instance.get()) inPlay->Destroy_heli();
}

bool isEnemyCar(const engine::GameObject& go) { return go.compareTag("Enemy") || go.compareTag("Enemy2"); }

} // namespace

void Damage::describe(engine::Operations<Damage>& ops) {
    ops.inherit<DamageBase>();
    ops.computed("destroyOne", [](const Damage&) { return Damage::destroyOne; })
        .computed("Doublecardamage", [](const Damage&) { return Damage::Doublecardamage; });
    ops.operation("Player_Active", &Damage::Player_Active)
        .operation("Enemy_Active", &Damage::Enemy_Active)
        .operation("Missile_Active", &Damage::Missile_Active);
}

void Damage::start() {
    if (destroyOne) enemy1 = true;
    Instance = this;
    if (auto* owner = Owner.get()) {
        // A projectile never touches the car that fired it, whichever of its parts it leaves through.
        auto& root = owner->transform().root().gameObject();
        for (auto* mine : gameObject().getComponentsInChildren<engine::Collider>(true))
            for (auto* theirs : root.getComponentsInChildren<engine::Collider>(true))
                engine::Physics::ignoreCollision(*mine, *theirs);
    }
    timetemp = float(engine::Time::time());
}

void Damage::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void Damage::onTriggerEnter(engine::Collider& other) { hit(other.gameObject()); }
void Damage::onCollisionEnter(const engine::Collision& collision) { hit(collision.gameObject()); }
void Damage::NormalDamage(engine::Collider& other) { hit(other.gameObject()); }

void Damage::hit(engine::GameObject& target) {
    // Each test spares a target that wears the projectile's own tag, so enemies' shots pass
    // through enemies and the player's through the player.
    const bool sameTag = target.compareTag(tag());
    if (!sameTag && target.compareTag("Player")) {
        sendToPlayer(target);
        Player_Active();
    }
    if (!sameTag && isEnemyCar(target)) {
        target.sendMessage(kApplyDamageToEnemy, damage());
        Enemy_Active();
    }
    if (!sameTag && target.compareTag("MissileCollider")) {
        sendToPlayer(target);
        Missile_Active();
    }
}

void Damage::onParticleTrigger() {
    sendToPlayer(gameObject());
    Player_Active();
}

void Damage::onParticleCollision(engine::GameObject& other) {
    sendToPlayer(other);
    Player_Active();
}

void Damage::sendToPlayer(engine::GameObject& target) { target.sendMessage(kApplyDamageToPlayer, damage()); }

void Damage::Player_Active() {
    if (auto* player = VX_PlayerHandler::Instance.get()) player->EffectOn();
    engine::destroy(gameObject());
}

void Damage::Enemy_Active() {
    if (Explosive) ExplosionDamage();
    engine::destroy(gameObject());
}

void Damage::Missile_Active() {
    if (Effect) {
        auto& effect = engine::instantiate(Effect, transform().position(), transform().rotation());
        engine::destroy(effect, kMissileEffectLife);
    }
    if (Explosive) ExplosionDamage();
    engine::destroy(gameObject());
}

void Damage::ExplosionDamage() {
    const engine::Vector3 centre = transform().position();
    std::vector<engine::Ref<engine::Collider>> reached;
    for (auto* c : engine::Physics::overlapSphere(centre, ExplosionRadius, engine::Physics::kAllLayers,
                                                  engine::QueryTriggerInteraction::Collide))
        reached.emplace_back(c);

    for (auto& ref : reached) {
        auto* collider = ref.get();
        if (!collider) continue;
        auto& target = collider->gameObject();
        if (target.destroyed() || !DoDamageCheck(target)) continue;

        if (target.compareTag("Player")) {
            sendToPlayer(target);
        } else if (target.compareTag("Enemy")) {
            // On a ship-and-helicopter level the cars are not the explosions' business.
            if (CarCheck::Jahazandheli) setDamage(0.f);
            if (hurtEnemy(target, damage())) {
                destroyOne = true;
                engine::log(enemy1 ? "True" : "False");
            }
            Doublecardamage = true;
            engine::destroy(gameObject());
        } else if (target.compareTag("Enemy2") && enemy1) {
            if (CarCheck::doublecarscheck && !Doublecardamage) {
                // The second car of a pair only goes down after the first one has been hit.
                setDamage(0.f);
                continue;
            }
            if (hurtEnemy(target, damage())) {
                destroyOne = false;
                enemy1 = false;
                engine::log("False");
            }
            engine::destroy(gameObject());
        } else if (target.compareTag("DisHeli")) {
            auto* gp = VX_GamePlayHandler::Instance.get();
            if (CarCheck::killjahaz) {
                if (gp) ++gp->Level2HelicopterDes;
                hitShip(target);
                if (gp) ++gp->Total_Des_Heli;
            }
            if (CarCheck::Killheli) {
                hitHeli(target);
                if (gp) ++gp->Total_Des_Heli;
            }
            engine::destroy(gameObject());
        }

        if (auto* body = collider->attachedRigidbody())
            body->addExplosionForce(ExplosionForce, centre, ExplosionRadius, kExplosionUpwards);
    }
}

namespace {
// Back to their start-of-program values, for tests only.
const game::SharedStatics kDamageStatics{[] {
    Damage::Instance.reset();
    Damage::destroyOne = false;
    Damage::Doublecardamage = false;
}};
} // namespace
