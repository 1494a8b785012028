#pragma once
// The pointer commands of automation scripts: a finger put on the centre of a UI element and
// routed as a player's would be, so an element covered by another cannot be tapped through it.
// Each returns an empty string on success, else the reason.
#include <string>

namespace engine {
class GameObject;
}

namespace engine::ui {

std::string tapObject(GameObject& go);
// Press and hold (hold buttons such as fire and nitro); releaseObject lets go of that element.
// Several elements can be held at once.
std::string pressObject(GameObject& go);
std::string releaseObject(GameObject& go);
// Press, move horizontally by dx screen pixels in a few steps, release.
std::string dragObject(GameObject& go, float dx);
// The phone's tilt: sets the accelerometer's x (and marks the accelerometer present).
void tilt(float x);

} // namespace engine::ui
