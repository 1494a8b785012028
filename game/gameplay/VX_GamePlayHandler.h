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

#include <vector>

class VX_PlayerHandler;

class VX_GamePlayHandler : public engine::Behaviour {
public:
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

    engine::Ref<engine::Transform> spawnLocation;
    engine::Ref<engine::GameObject> player;
    engine::Ref<VX_PlayerHandler> PlayerHandler;
    int selectedCarIndex = 0;
    float minimumSpeed = 20.f;
    bool gameStarted = false;
    bool paused = false;
    int currentLevel = 0;
    std::vector<engine::Ref<engine::GameObject>> ObjectsToEnable;
    engine::Ref<engine::GameObject> Arrow;
    engine::Ref<engine::Canvas> gameplayCanvas;
    engine::Ref<engine::Canvas> LevelCompleteCanvas;
    engine::Ref<engine::Canvas> gameoverCanvas;
    engine::Ref<engine::GameObject> Enemy_kill_BG, showInfinitekill, InfiniteLervelno, BonusCashInOut,
        heliCopterLevelUI, Helicopter;
    bool LevelComplete = false;
    bool DestAllObj = false;
    bool level2 = true;
    float helispeed = 0.1f;
    bool Helires = true;

    // Held for the rest of the run's components.
    engine::Ref<engine::Slider> levelProgess;
    engine::Ref<engine::GameObject> GlassBrokenAnimation;
    engine::Ref<engine::GameObject> healthBar; // carries the player's health bar
    int EnemyCarLive = 0;
    bool TwoEnemyLevelCompleted = false;
    int Level2HelicopterDes = 0;
    int Total_Des_Heli = 0;
    engine::AudioClipPtr win;
    engine::AudioClipPtr lose;
    engine::Ref<engine::AudioSource> Winlose;
    engine::Ref<engine::GameObject> GotoGarage, UnlockNewCar, UnlockNewCarParticle;
    engine::Ref<engine::GameObject> cam;
    engine::Ref<engine::Transform> camposition;
    std::vector<engine::Ref<engine::GameObject>> offobject;
    // Further scene references the run itself does not use.
    engine::Ref<engine::GameObject> BrokenGlass, LevelProgressBar, MainC, RemoveLevelComplete, cong,
        CarHelicopter, Helicopterclone, Gun, EnemyLevel;
    engine::Ref<engine::AudioSource> gameplaySoundtrack;

    // Cross-promotion: the store pages of sibling apps, one per button.
    std::vector<std::string> promoLinks;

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
