/*
 * Runs two repeating timers of equal period, shifted against each other: shooting starts at 0, 12,
 * 24 seconds and stops at 2, 14, 26. Each timer switches the animation itself and passes the
 * flares on to FlareToggle through a second, zero-delay call.
 */
#include "game/enemies/EnemyShootingController.h"

void FlareToggle::describe(engine::Operations<FlareToggle>& ops) {
    ops.operation("s1", &FlareToggle::s1).operation("s2", &FlareToggle::s2);
}

void FlareToggle::s1() {
    if (auto* f = Flares.get()) f->setActive(true);
}

void FlareToggle::s2() {
    if (auto* f = Flares.get()) f->setActive(false);
}

void EnemyShootingController::describe(engine::Operations<EnemyShootingController>& ops) {
    using E = EnemyShootingController;
    // These are the names handed to invoke and invokeRepeating below, so a renamed operation has
    // to change in both places.
    ops.operation("StartShooting", &E::StartShooting)
        .operation("StopShooting", &E::StopShooting)
        .operation("StartShooting1", &E::StartShooting1)
        .operation("StopShooting1", &E::StopShooting1);
}

void EnemyShootingController::start() {
    invokeRepeating("StartShooting", 0.f, kCycle);
    invokeRepeating("StopShooting", kShootFor, kCycle);
}

void EnemyShootingController::StartShooting() {
    if (auto* a = enemyWindowAnim.get()) a->setEnabled(true);
    if (auto* a = enemyShootingAnim.get()) a->setEnabled(true);
    invoke("StartShooting1", 0.f);
}

// The window animator is left alone here, so it stays enabled after the first StartShooting.
void EnemyShootingController::StopShooting() {
    if (auto* a = enemyShootingAnim.get()) a->setEnabled(false);
    invoke("StopShooting1", 0.f);
}

void EnemyShootingController::StartShooting1() {
    if (auto* f = ft.get()) f->s1();
}

void EnemyShootingController::StopShooting1() {
    if (auto* f = ft.get()) f->s2();
}
