#pragma once
// Whether the level run is over: the player's car is wrecked (its health gone, or rammed) or out
// of the run, or the level is won. From then on the enemies leave the car alone: nothing more is
// dropped on the road and the boss no longer drives into the wreck.
namespace enemies {

bool runEnded();

} // namespace enemies
