#pragma once
// The controller of one level run in the gameplay scene: picks level or infinity mode, spawns the
// chosen car, arms the guns, starts the enemy waves, runs the count-in before the player takes
// over, relays pause and resume, and offers the navigation the panels' buttons call. Other
// gameplay components reach the shared HUD objects, the player's car and the level flags here.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SharedInstance.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/VX_PlayerHandler.h"

#include <vector>

class VX_GamePlayHandler : public engine::Behaviour {
public:
    HG_COMPONENT(VX_GamePlayHandler)
    // Set when the controller is created.
    static inline engine::Ref<VX_GamePlayHandler> Instacne;
    // Found by type on first use and kept; the same controller as Instacne.
    static inline engine::FoundOnUse<VX_GamePlayHandler> Instance;

    static inline engine::Event<> OnPaused;
    static inline engine::Event<> OnResumed;

    static constexpr float kEnemyDelay = 3.f;    // real seconds before the first enemies of a level
    static constexpr float kCountInFirst = 4.f;  // game seconds, then control is re-armed
    static constexpr float kCountInSecond = 1.f; // game seconds, then the run counts as started
    static constexpr float kGameOverDelay = 1.f;

    HG_FIELD(engine::Ref<engine::Transform>, spawnLocation);
    HG_FIELD(engine::Ref<engine::GameObject>, player);
    HG_FIELD(engine::Ref<VX_PlayerHandler>, PlayerHandler);
    HG_FIELD(int, selectedCarIndex, 0);
    HG_FIELD(float, minimumSpeed, 20.f);
    HG_FIELD(bool, gameStarted, false);
    HG_FIELD(bool, paused, false);
    HG_FIELD(int, currentLevel, 0);
    HG_FIELD(std::vector<engine::Ref<engine::GameObject>>, ObjectsToEnable);
    HG_FIELD(engine::Ref<engine::GameObject>, Arrow);
    HG_FIELD(engine::Ref<engine::Canvas>, gameplayCanvas);
    HG_FIELD(engine::Ref<engine::Canvas>, LevelCompleteCanvas);
    HG_FIELD(engine::Ref<engine::Canvas>, gameoverCanvas);
    HG_FIELD(engine::Ref<engine::GameObject>, Enemy_kill_BG);
    HG_FIELD(engine::Ref<engine::GameObject>, showInfinitekill);
    HG_FIELD(engine::Ref<engine::GameObject>, InfiniteLervelno);
    HG_FIELD(engine::Ref<engine::GameObject>, BonusCashInOut);
    HG_FIELD(engine::Ref<engine::GameObject>, heliCopterLevelUI);
    HG_FIELD(engine::Ref<engine::GameObject>, Helicopter);
    HG_FIELD(bool, LevelComplete, false);
    HG_FIELD(bool, DestAllObj, false);
    HG_FIELD(bool, level2, true);
    HG_FIELD(float, helispeed, 0.1f);
    HG_FIELD(bool, Helires, true);

    // Held for the rest of the run's components.
    HG_FIELD(engine::Ref<engine::Slider>, levelProgess);
    HG_FIELD(engine::Ref<engine::GameObject>, GlassBrokenAnimation);
    // carries the player's health bar
    HG_FIELD(engine::Ref<engine::GameObject>, healthBar);
    HG_FIELD(int, EnemyCarLive, 0);
    HG_FIELD(bool, TwoEnemyLevelCompleted, false);
    HG_FIELD(int, Level2HelicopterDes, 0);
    HG_FIELD(int, Total_Des_Heli, 0);
    HG_FIELD(engine::AudioClipPtr, win);
    HG_FIELD(engine::AudioClipPtr, lose);
    HG_FIELD(engine::Ref<engine::AudioSource>, Winlose);
    HG_FIELD(engine::Ref<engine::GameObject>, GotoGarage);
    HG_FIELD(engine::Ref<engine::GameObject>, UnlockNewCar);
    HG_FIELD(engine::Ref<engine::GameObject>, UnlockNewCarParticle);
    HG_FIELD(engine::Ref<engine::GameObject>, cam);
    HG_FIELD(engine::Ref<engine::Transform>, camposition);
    HG_FIELD(std::vector<engine::Ref<engine::GameObject>>, offobject);
    // Further scene references the run itself does not use.
    HG_FIELD(engine::Ref<engine::GameObject>, BrokenGlass);
    HG_FIELD(engine::Ref<engine::GameObject>, LevelProgressBar);
    HG_FIELD(engine::Ref<engine::GameObject>, MainC);
    HG_FIELD(engine::Ref<engine::GameObject>, RemoveLevelComplete);
    HG_FIELD(engine::Ref<engine::GameObject>, cong);
    HG_FIELD(engine::Ref<engine::GameObject>, CarHelicopter);
    HG_FIELD(engine::Ref<engine::GameObject>, Helicopterclone);
    HG_FIELD(engine::Ref<engine::GameObject>, Gun);
    HG_FIELD(engine::Ref<engine::GameObject>, EnemyLevel);
    HG_FIELD(engine::Ref<engine::AudioSource>, gameplaySoundtrack);

    // Cross-promotion: the store pages of sibling apps, one per button.
    HG_FIELD(std::vector<std::string>, promoLinks);

    static void describe(engine::Operations<VX_GamePlayHandler>& ops);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void StartGameplay();
    void LevelMode();
    void InfiniteMode();
    void SpawnCar();
    void Paused();
    void MainMenu();
    void CarMainMenu();
    void RestartGame();
    void NextLevel();
    void UnlockCarPanel();
    void ShowRectBannerNow();
    void TimeOne();
    // The hint arrow's dismiss control: the arrow goes, and stays away from later runs.
    void DismissArrow();
    void OpenPromo(int index);
    // Starts the "OnGameOver" sequence: waits delayTime real seconds.
    void OnGameOver(float delayTime);

    // The win of an ordinary level and of the helicopter-escape level, and their common tail
    // (pay, then the end panels in order). VX_GamePlayHandlerLevelEnd.cpp.
    void EnemyDied();
    void Level3NExt();
    void congrat();
    engine::Routine waitforstar2();
    engine::Routine waitforstar();
    engine::Routine waitforok();

    engine::Routine WaitForGameStart();
    engine::Routine GenerateEnemies();
    engine::Routine OnGameOverRoutine(float delayTime);

private:
    void onPlayerSpawned(VX_PlayerHandler& handler);
    void onPlayerDied(VX_PlayerHandler& handler);
    void onSceneLoaded();
    unsigned long long spawnedToken_ = 0, diedToken_ = 0, sceneToken_ = 0;
    engine::RoutineId countIn_;
};
