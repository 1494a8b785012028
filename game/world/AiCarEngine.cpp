/*
 * Schedules delayed calls when the player's car enters the trigger: EnemyBehaviourRun 2 seconds
 * later, then EnemyBehaviourNormal 1 second after that, so 3 seconds from entry. isDead is tested
 * on entry, before scheduling; a call already scheduled is not cancelled here when it changes.
 */
#include "game/world/AiCarEngine.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void AiCarEngine::describe(engine::Operations<AiCarEngine>& ops) {
    ops.operation("EnemyBehaviourRun", &AiCarEngine::EnemyBehaviourRun)
        .operation("EnemyBehaviourNormal", &AiCarEngine::EnemyBehaviourNormal);
}

void AiCarEngine::start() { Instance = this; }

void AiCarEngine::onTriggerEnter(engine::Collider& other) {
    if (isDead) return;
    // The player's car carries its tag on the object that owns its body.
    const engine::Rigidbody* body = other.attachedRigidbody();
    const bool player =
        other.gameObject().compareTag("Player") || (body && body->gameObject().compareTag("Player"));
    if (player) invoke("EnemyBehaviourRun", kRunDelay);
}

void AiCarEngine::EnemyBehaviourRun() { invoke("EnemyBehaviourNormal", kNormalDelay); }

void AiCarEngine::EnemyBehaviourNormal() {}
