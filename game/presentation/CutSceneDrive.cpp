/*
 * Scales the step by frame time, so a speed of 20 covers 20 units a second at any frame rate.
 */
#include "game/presentation/CutSceneDrive.h"

void CutSceneDrive::update() {
    transform().translate(engine::Vector3::forward() * speed * engine::Time::deltaTime());
}
