#include "game/enemies/HelicopterLine.h"

#include "game/enemies/CarCheck.h"

namespace helicopter_line {

void lower(engine::Slider* health, float amount) {
    if (health) health->setValue(health->value() - amount);
}

void refill(engine::Slider* health, float value) {
    if (health) health->setValue(value);
}

bool finish(engine::GameObject& enemyPart) {
    auto* director = CarCheck::Instance.get();
    if (!director) return false;
    auto& enemy = enemyPart.transform().root().gameObject();
    // Going already: a second end of the same fall must not send a second enemy.
    if (enemy.destroyed()) return false;
    CarCheck::PreviousHeli = true;
    director->Generate_HEli();
    engine::destroy(enemy);
    return true;
}

} // namespace helicopter_line
