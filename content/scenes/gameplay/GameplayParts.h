#pragma once
// The parts of the gameplay scene, one file each; Assembly.cpp builds them in order. A new part
// gets its own file here and one line in the assembly.
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

class VX_GamePlayHandler;
class LevelCompletePanel;

namespace content::gameplay {

// Where the player's car appears: the first lane right of the centre line.
inline const engine::Vector3 kSpawnPoint{1.75f, 0.6f, 0.f};

// Environment.cpp: the pooled road, the spawn point (returned).
engine::Transform& buildEnvironment();
// Themes.cpp: the four environment themes with their first scenery pieces, the sky switch and
// the level's background sound.
void buildThemes();
// Traffic.cpp: the civilian traffic pool with its lanes, and the side barriers along the camera.
void buildTraffic(engine::GameObject& camera);
// Boss.cpp: the oncoming boss of the boss levels, and the arrow over the car that points at it.
void buildBoss();
// CameraRig.cpp: the main camera that chases the car, with the effects the graphics options switch.
engine::GameObject& buildCameraRig();
// Controller.cpp: the run's controller with its jingles and soundtrack.
VX_GamePlayHandler& buildController(engine::Transform& spawnPoint, engine::GameObject& camera);
// Hud.cpp: the driving canvas with the status at the top (health, dashboard, level labels, pause
// button); returns the canvas root the other HUD parts join.
engine::Transform& buildHud(VX_GamePlayHandler& gp);
// HelicopterHud.cpp: the searchlight's bonus-cash label and the escape level's progress bar.
void buildHelicopterHud(engine::Transform& hudRoot, VX_GamePlayHandler& gp);
// Searchlight.cpp: the searchlight helicopter over the road with its sweeping aim mark and cash.
void buildSearchlight(VX_GamePlayHandler& gp);
// HeliShooting.cpp: the support gunship over the car, its HELI button on the HUD and its own
// shooting view with FIRE and CAR.
void buildHeliShooting(engine::Transform& hudRoot, engine::GameObject& mainCamera);
// Director.cpp: the wave director with its enemy templates, and the car-line and helicopter-line
// target groups inside the level-mode bar at the top of the HUD.
void buildDirector(VX_GamePlayHandler& gp);
// ViewButton.cpp: the car camera's view button under the dashboard (returned).
engine::GameObject* buildViewButton(engine::Transform& hudRoot, engine::GameObject& camera);
// IntroView.cpp: the camera that shows the car through the count-in, then gives way to the car
// camera and shows `afterIntro` (the view button).
void buildIntroView(VX_GamePlayHandler& gp, engine::GameObject& camera, engine::GameObject* afterIntro);
// CashLabel.cpp: the player's cash under the level label.
void buildCashLabel(engine::Transform& hudRoot);
// HealthBar.cpp: the player's health slider and its label at the top left.
void buildHealthBar(engine::Transform& hudRoot, VX_GamePlayHandler& gp);
// FireButtons.cpp: the two machine-gun buttons and the missile button with its recharge, in both
// steering layouts.
void buildFireButtons(engine::Transform& hudRoot, VX_GamePlayHandler& gp);
// NitroAndSpeedo.cpp: the nitro button, with the motion blur it switches on the camera, and the
// speedometer dial.
void buildNitroAndSpeedo(engine::Transform& hudRoot, engine::GameObject& camera);
// SteeringButtons.cpp: the on-screen left and right buttons.
void buildSteeringButtons(engine::Transform& hudRoot);
// Hud.cpp: what shows over the driving controls (the shoot-here arrow, the broken-glass flash).
void buildHudOverlays(engine::Transform& hudRoot, VX_GamePlayHandler& gp);
// RunStartHints.cpp: the steering hints and the one-time tutorial panel of a run's start.
void buildRunStartHints(engine::Transform& hudRoot);
// EndPanels.cpp: the canvases that end a run: game over with the fail panel, then the two below.
void buildEndPanels(VX_GamePlayHandler& gp);
// LevelCompleteCanvas.cpp: the level-complete canvas with its cash, double-cash offer and garage prompt.
LevelCompletePanel& buildLevelCompleteCanvas(VX_GamePlayHandler& gp);
// StarPanels.cpp: the star, rate-us and new-car panels that come before the level-complete canvas.
void buildStarPanels(VX_GamePlayHandler& gp, LevelCompletePanel& complete);
// EndPanels.cpp: what the end canvases share: a switched-off canvas with a titled panel (returned,
// with the canvas), a caption and value row, and the row of buttons shown once the car has stopped.
engine::Transform& endCanvas(const std::string& name, const std::string& title, engine::Color titleColor,
                             engine::Canvas*& canvas);
engine::Text& valueRow(engine::Transform& panel, const std::string& name, const std::string& caption,
                       float y);
engine::Transform& endButtons(engine::Transform& panel);
// InfinityEndPanel.cpp: the end of an infinity run on the game-over canvas, and the run's cash.
void buildInfinityEndPanel(VX_GamePlayHandler& gp);
// PausePanel.cpp: the pause menu with its navigation, sibling-game and graphics buttons; hands back
// its settings button for the settings panel to open.
engine::Button& buildPausePanel(VX_GamePlayHandler& gp);
// SettingsPanel.cpp: the settings over the pause menu (opened from its button) and the frame-rate
// counter.
void buildSettingsPanel(VX_GamePlayHandler& gp, engine::Transform& hudRoot, engine::Button& openButton);
// RunStartHints.cpp: the tutorial canvas with its typing text.
void buildTutorialCanvas();

} // namespace content::gameplay
