#pragma once
// The parts of the gameplay scene, one file each; Assembly.cpp builds them in order. A new part
// gets its own file here and one line in the assembly.
#include "engine/core/Engine.h"

class VX_GamePlayHandler;

namespace content::gameplay {

// Where the player's car appears: the first lane right of the centre line.
inline const engine::Vector3 kSpawnPoint{1.75f, 0.6f, 0.f};

// Environment.cpp: the sun and sky, the pooled road, the spawn point (returned).
engine::Transform& buildEnvironment();
// CameraRig.cpp: the main camera that chases the car, with the effects the graphics options switch.
engine::GameObject& buildCameraRig();
// Controller.cpp: the run's controller with its jingles and soundtrack.
VX_GamePlayHandler& buildController(engine::Transform& spawnPoint, engine::GameObject& camera);
// Hud.cpp: the driving canvas with the status at the top (health, dashboard, level labels, pause
// button); returns the canvas root the other HUD parts join.
engine::Transform& buildHud(VX_GamePlayHandler& gp);
// Director.cpp: the wave director with its enemy templates, and the car-line and helicopter-line
// target groups inside the level-mode bar at the top of the HUD.
void buildDirector(VX_GamePlayHandler& gp);
// ViewButton.cpp: the car camera's view button under the dashboard.
void buildViewButton(engine::Transform& hudRoot, engine::GameObject& camera);
// CashLabel.cpp: the player's cash under the level label.
void buildCashLabel(engine::Transform& hudRoot);
// SteeringButtons.cpp: the on-screen left and right buttons.
void buildSteeringButtons(engine::Transform& hudRoot);
// Hud.cpp: what shows over the driving controls (the shoot-here arrow, the broken-glass flash).
void buildHudOverlays(engine::Transform& hudRoot, VX_GamePlayHandler& gp);
// RunStartHints.cpp: the steering hints and the one-time tutorial panel of a run's start.
void buildRunStartHints(engine::Transform& hudRoot);
// EndPanels.cpp: the game-over and level-complete canvases.
void buildEndPanels(VX_GamePlayHandler& gp);
// PausePanel.cpp: the pause menu with its navigation, sibling-game and graphics buttons.
void buildPausePanel(VX_GamePlayHandler& gp);
// RunStartHints.cpp: the tutorial canvas with its typing text.
void buildTutorialCanvas();

} // namespace content::gameplay
