/*
 * Keeps the car's HP and the health bar in step and starts the death sequence when HP runs out.
 * The bar is looked up again through the gameplay handler at each use, so a missing bar skips the
 * display but not the damage.
 */
#include "game/combat/DamageManager.h"

#include "game/combat/Health_Bar.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_PlayerHandler.h"

namespace {
Health_Bar* healthBar() {
    auto* gp = VX_GamePlayHandler::Instance.get();
    auto* bar = gp ? gp->healthBar.get() : nullptr;
    return bar ? bar->getComponent<Health_Bar>() : nullptr;
}
} // namespace

void DamageManager::describe(engine::Operations<DamageManager>& ops) {
    ops.operation("ApplyDamageToPlayer", &DamageManager::ApplyDamageToPlayer)
        .operation("Dead", &DamageManager::Dead)
        .operation("BodyFire", &DamageManager::BodyFire);
}

void DamageManager::awake() { Instance = this; }

void DamageManager::onDestroy() {
    // The check keeps a departing car from clearing a reference that a newer one set in awake().
    if (Instance.get() == this) Instance.reset();
}

void DamageManager::start() {
    // HP becomes the bar's maximum here, so it must still hold the full amount.
    if (auto* bar = healthBar()) bar->setMaxHealth(HP);
    PlayerHandler = getComponent<VX_PlayerHandler>();
}

void DamageManager::ApplyDamageToPlayer(float damage) {
    if (HP <= 0.f) return; // already dead
    // Nothing clamps: a heavy hit leaves the pool below zero, a negative one raises it.
    HP -= damage;
    if (auto* bar = healthBar()) bar->SetHealth(HP);
    // With 30 HP left, a hit of 50 leaves -20 and calls Dead(); further hits return at the top and
    // do not repeat it.
    if (HP <= 0.f) Dead();
}

void DamageManager::Dead() {
    if (Effect) engine::instantiate(Effect, transform().position(), transform().rotation());
    if (auto* handler = PlayerHandler.get()) handler->HPZero();
    gameObject().sendMessage("OnDead");
}

void DamageManager::BodyFire() {
    if (auto* fire = BodyFireEffect.get()) fire->setActive(true);
}
