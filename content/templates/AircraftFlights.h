#pragma once
// The animator controllers of the helicopter line and of the searchlight helicopter: where each
// flies, when it fires, how it falls.
#include "engine/anim/Animator.h"

namespace content::aircraft {

// Paths the clips animate, under the object that carries the animator.
inline constexpr const char* kModel = "Model";
inline constexpr const char* kHealth = "EnemyHealth"; // beside "Fire" and "Smoke"
inline constexpr const char* kHull = "Hull";
inline constexpr const char* kSea = "Sea"; // beside "Hull", under the ship's carrier
// Where the ship's sea stands under its carrier when the ship is sent, as its in-clip begins.
engine::Vector3 seaAtStart();

// The attack helicopter: in from far ahead, a strafing run, back out ahead and in again for a
// second run, then it stops in front of the car ("Infornt"). "Destroy" drops it burning.
engine::AnimatorControllerPtr helicopterAttack();
// The gun ship: sails in from ahead on the sea beside the road and keeps pace; "Destroy" sinks it
// burning, and the sea drains away after it.
engine::AnimatorControllerPtr shipAttack();
// The searchlight helicopter: hovers over the road; on the escape level "Change" first brings it
// down to the car and then lifts it away.
engine::AnimatorControllerPtr searchlightFlight();
// The light's aim mark, swaying from lane to lane ahead of the car.
engine::AnimatorControllerPtr lightSweep();

} // namespace content::aircraft
