#pragma once
// What the ship and the helicopter share: the health display and the hand-over of the helicopter
// line once a wreck has gone.
#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"

namespace helicopter_line {

// Lowers the display by `amount`; the slider holds it at its minimum.
void lower(engine::Slider* health, float amount);
void refill(engine::Slider* health, float value);

// The end of a destroy animation: frees the line, asks the director for the next ship or
// helicopter and removes the whole enemy. Without a director the wreck stays where it is (false).
bool finish(engine::GameObject& enemyPart);

} // namespace helicopter_line
