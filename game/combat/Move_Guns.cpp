/*
 * Moves the gun each frame by a small step and then corrects its position against the resting
 * place that start recorded.
 */
#include "game/combat/Move_Guns.h"

#include "game/shell/SceneIndex.h"

#include <algorithm>

void Move_Guns::awake() {
    // Only the garage raises its gun.
    if (engine::activeSceneIndex() != SceneIndex::MainMenu) setEnabled(false);
}

void Move_Guns::start() {
    const auto p = transform().position();
    posx = p.x, posy = p.y, posz = p.z;
}

void Move_Guns::update() {
    const float step = engine::Time::deltaTime() + kStepExtra;
    if (button_Up)
        transform().translate({0.f, step, 0.f}, engine::Space::World);
    else
        transform().translate(engine::Vector3::down() * step, engine::Space::Self);
    const float y = transform().position().y;
    // The downward step follows the gun's own axis, so a tilted gun would creep sideways if x and
    // z were not put back.
    transform().setPosition({posx, y < posy ? posy : std::min(y, kTop), posz});
}
