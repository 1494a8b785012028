#pragma once
// Applies the saved steering choice ("ControllerType": 1 tilt, 0 on-screen buttons) to the live
// player car. Only the touch-screen controller type steers by tilt; with the keyboard controller
// the flag is left alone.
namespace game {
void applySteeringMode();
} // namespace game
