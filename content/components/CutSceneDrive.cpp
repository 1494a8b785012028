/*
 * Moves its object along the engine's forward axis at speed units per second, whatever the frame
 * rate.
 */
#include "content/components/CutSceneDrive.h"

namespace content {

void CutSceneDrive::update() {
    transform().translate(engine::Vector3::forward() * speed * engine::Time::deltaTime());
}

} // namespace content
