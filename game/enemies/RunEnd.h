#pragma once
// Whether the level run is over: the player's car is out of it (wrecked by its health or rammed,
// or stopped after the win's panels) or the level is won. From then on nothing more is dropped on
// the road, and once the car is out the boss no longer drives into the wreck.
namespace enemies {

bool carOutOfRun();
bool runEnded();

} // namespace enemies
