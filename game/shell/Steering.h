#pragma once
// The saved steering choice. "ControllerType" alone decides how the player steers: 1 (any value
// but 0) tilt, 0 the on-screen buttons. "control" is only what the control-choice selector shows
// and never steers. Only the touch-screen controller type steers by tilt; with the keyboard
// controller the car's flag is left alone.
namespace game {
bool steersByTilt();
// Applies the choice to the live player car.
void applySteeringMode();
} // namespace game
