/*
 * Runs a gameplay session from its start to the scene change that ends it. StartGameplay settles
 * the car index and the saved mode, and that mode's method spawns the car and brings in enemies.
 * The spawn report, not the spawning code, starts the count-in that finally sets `gameStarted`.
 * Pausing and leaving both work through the global time scale, so the exits through the loading
 * scene restore it before asking for the next scene.
 */
#include "game/gameplay/VX_GamePlayHandler.h"

#include "engine/audio/AudioListener.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "game/ads/AdsManager.h"
#include "game/combat/GunHandle.h"
#include "game/combat/GunHandle1.h"
#include "game/combat/GunHandle2.h"
#include "game/common/SharedStatics.h"
#include "game/enemies/CarCheck.h"
#include "game/gameplay/T_Canvas.h"
#include "game/gameplay/VX_PlayerCars.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/shell/GameManager.h"
#include "game/shell/SavedState.h"
#include "game/shell/SceneIndex.h"
#include "game/shell/Steering.h"
#include "game/world/ChangeSky.h"

#include <algorithm>

using engine::Prefs;

namespace {
// Cars start rolling below their minimum speed: a minimum of 35 gives 35 / 1.75 = 20.
constexpr float kStartSpeedDivisor = 1.75f;

void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* go = o.get()) go->setActive(on);
}

void loadThroughLoadingScene(int scene) {
    // Without a GameManager the request is only logged and the current scene stays.
    if (auto* gm = GameManager::Instance.get())
        gm->LoadScene(scene, scenes::kSceneChangeSeconds);
    else
        engine::log("No GameManager to change scenes with");
}
} // namespace

void VX_GamePlayHandler::describe(engine::Operations<VX_GamePlayHandler>& ops) {
    using G = VX_GamePlayHandler;
    ops.computed("Instacne", [](const G&) { return G::Instacne; }).computed("Instance", [](const G&) {
        return engine::Ref<G>(G::Instance.get());
    });
    ops.operation("StartGameplay", &G::StartGameplay)
        .operation("LevelMode", &G::LevelMode)
        .operation("InfiniteMode", &G::InfiniteMode)
        .operation("SpawnCar", &G::SpawnCar)
        .operation("Paused", &G::Paused)
        .operation("MainMenu", &G::MainMenu)
        .operation("CarMainMenu", &G::CarMainMenu)
        .operation("RestartGame", &G::RestartGame)
        .operation("NextLevel", &G::NextLevel)
        .operation("UnlockCarPanel", &G::UnlockCarPanel)
        .operation("DismissArrow", &G::DismissArrow)
        .operation("ShowRectBannerNow", &G::ShowRectBannerNow)
        .operation("TimeOne", &G::TimeOne)
        .operation("OpenPromo", &G::OpenPromo)
        .operation("OnGameOver", &G::OnGameOver)
        .operation("EnemyDied", &G::EnemyDied)
        .operation("Level3NExt", &G::Level3NExt)
        .operation("congrat", &G::congrat);
}

void VX_GamePlayHandler::awake() { Instacne = this; }

void VX_GamePlayHandler::onEnable() {
    spawnedToken_ =
        VX_PlayerHandler::OnPlayerSpawned.subscribe([this](VX_PlayerHandler& h) { onPlayerSpawned(h); });
    diedToken_ = VX_PlayerHandler::OnPlayerDied.subscribe([this](VX_PlayerHandler& h) { onPlayerDied(h); });
    // All three subscriptions capture this, so onDisable gives back each token.
    sceneToken_ = gameObject().world().sceneLoaded.subscribe(
        [this](const engine::Scene&, engine::LoadSceneMode) { onSceneLoaded(); });
}

void VX_GamePlayHandler::onDisable() {
    VX_PlayerHandler::OnPlayerSpawned.unsubscribe(spawnedToken_);
    VX_PlayerHandler::OnPlayerDied.unsubscribe(diedToken_);
    gameObject().world().sceneLoaded.unsubscribe(sceneToken_);
}

void VX_GamePlayHandler::onDestroy() {
    // Clears the shared reference only if it is still this object; a handler that awoke later
    // keeps its place.
    if (Instacne.get() == this) Instacne.reset();
}

// The order matters: the car index must be settled before either mode method runs, because
// SpawnCar reads it.
void VX_GamePlayHandler::StartGameplay() {
    auto& ads = AdsManager::Instance();
    ads.HideAllAds();
    ads.ShowBanner();
    for (auto& o : ObjectsToEnable)
        show(o, true);
    currentLevel = 1;
    engine::Time::setTimeScale(1.f);
    selectedCarIndex = Prefs::getInt(SavedState::SelectedPlayerCarIndex);
    // A saved index outside the list would give a run with no car and a count-in that never ends.
    if (const int count = int(VX_PlayerCars::instance().cars.size());
        count > 0 && (selectedCarIndex < 0 || selectedCarIndex >= count)) {
        // With five cars, a saved 7 becomes 4 and a saved -2 becomes 0. Only this run's index
        // changes; the saved one is left as it was. An empty list skips the correction and
        // SpawnCar logs the missing car.
        const int held = std::clamp(selectedCarIndex, 0, count - 1);
        engine::log("StartGameplay: the saved car " + std::to_string(selectedCarIndex) +
                    " is not in the car list (0 to " + std::to_string(count - 1) + "); driving car " +
                    std::to_string(held));
        selectedCarIndex = held;
    }
    if (auto* sky = ChangeSky::Instance.get()) sky->SkyChange();
    // Only the value 1 selects the infinity run; an unset or different value plays a level.
    if (Prefs::getInt(SavedState::Infinite) == 1)
        InfiniteMode();
    else
        LevelMode();
    // The guns start after the mode method, when the car has already been spawned; a gun that is
    // not present is skipped.
    if (auto* g = GunHandle::Instance.get()) g->StartThis();
    if (auto* g = GunHandle1::Instance.get()) g->StartThis();
    if (auto* g = GunHandle2::Instance.get()) g->StartThis();
    game::applySteeringMode();
    engine::Analytics::customEvent("level_start" + std::to_string(Prefs::getInt(SavedState::Currentlevel)));
    // The arrow appears until DismissArrow saves a 1, which also keeps it away in later runs.
    if (Prefs::getInt(SavedState::GameplayArrow) == 0) show(Arrow, true);
}

void VX_GamePlayHandler::LevelMode() {
    if (auto* c = gameplayCanvas.get()) c->setEnabled(true);
    SpawnCar();
    startRoutine(GenerateEnemies());
}

engine::Routine VX_GamePlayHandler::GenerateEnemies() {
    // Counted in real time, so a pause does not hold it back. The director is looked up after the
    // wait, since the one present before it may have gone.
    co_await engine::realtime(kEnemyDelay);
    if (auto* director = CarCheck::Instance.get()) {
        director->GenerateEnemy();
        director->Generate_HEli();
    }
}

void VX_GamePlayHandler::InfiniteMode() {
    SpawnCar();
    // An infinity run has no level goals to show, so those HUD parts and the helicopter are
    // hidden. Enemies come at once here, without LevelMode's delay or its Generate_HEli call.
    for (auto* o : {&Enemy_kill_BG, &showInfinitekill, &InfiniteLervelno, &BonusCashInOut, &heliCopterLevelUI,
                    &Helicopter})
        show(*o, false);
    if (auto* director = CarCheck::Instance.get()) director->GenerateEnemy();
}

void VX_GamePlayHandler::SpawnCar() {
    // A missing entry or an entry without a prefab ends here, before the old car is touched, so a
    // failed spawn leaves the current one in place.
    Cars* car = VX_PlayerCars::instance().car(selectedCarIndex);
    if (!car || !car->playerCar) {
        engine::log("SpawnCar: no car " + std::to_string(selectedCarIndex) + " in the car list");
        return;
    }
    // A second run start on top of the first replaces the car instead of stacking two.
    if (auto* old = player.get()) engine::destroy(old);
    // Without a spawn location the car appears at the world origin.
    const engine::Vector3 at = spawnLocation ? spawnLocation->position() : engine::Vector3{};
    auto& spawned = engine::instantiate(car->playerCar, at, engine::Quaternion::identity());
    player = &spawned;
    // The handler may sit on a child of the car, so the whole hierarchy is searched;
    // WaitForGameStart reaches the car's controls through this reference.
    PlayerHandler = spawned.getComponentInChildren<VX_PlayerHandler>(true);
    if (auto* body = spawned.getComponent<engine::Rigidbody>())
        body->setVelocity({0.f, 0.f, minimumSpeed / kStartSpeedDivisor});
}

void VX_GamePlayHandler::onPlayerSpawned(VX_PlayerHandler& handler) {
    // Holds back whatever waits for the start, such as InfinityRunCash's earnings, until the new
    // count-in ends.
    gameStarted = false;
    if (auto* car = handler.carController.get()) car->controlEnabled = true;
    // A count-in left from a replaced car would otherwise set `gameStarted` too early for the new
    // one.
    if (countIn_) stopRoutine(countIn_);
    countIn_ = startRoutine(WaitForGameStart());
}

engine::Routine VX_GamePlayHandler::WaitForGameStart() {
    // Both waits use game seconds, so a pause stretches the count-in instead of letting it run out
    // behind the panel.
    co_await engine::seconds(kCountInFirst);
    // Read after the wait, so the controls go to the car that is current now.
    if (auto* h = PlayerHandler.get())
        if (auto* car = h->carController.get()) car->controlEnabled = true;
    co_await engine::seconds(kCountInSecond);
    gameStarted = true;
    // Empties the handle so the next spawn does not try to stop a finished routine.
    countIn_ = {};
}

void VX_GamePlayHandler::onPlayerDied(VX_PlayerHandler&) { OnGameOver(kGameOverDelay); }

void VX_GamePlayHandler::OnGameOver(float delayTime) { startRoutine(OnGameOverRoutine(delayTime)); }

engine::Routine VX_GamePlayHandler::OnGameOverRoutine(float delayTime) {
    co_await engine::realtime(delayTime);
}

void VX_GamePlayHandler::onSceneLoaded() {
    // Time scale and audio pause are global and outlive a scene; without this reset, a scene
    // entered from a pause or the fail panel would start frozen or silent.
    engine::Time::setTimeScale(1.f);
    engine::AudioListener::setPause(false);
}

void VX_GamePlayHandler::Paused() {
    const bool wasPaused = paused;
    paused = !paused;
    // The run freezes behind the pause panel: a car that drove on could be killed while paused.
    // Waits counted in real time keep counting; what they bring waits frozen with the run.
    engine::Time::setTimeScale(paused ? 0.f : 1.f);
    engine::AudioListener::setPause(paused);
    // Raised last, so listeners already find the new `paused` value, time scale and audio state.
    if (wasPaused)
        OnResumed.raise();
    else
        OnPaused.raise();
}

void VX_GamePlayHandler::MainMenu() {
    engine::Time::setTimeScale(1.f);
    AdsManager::Instance().HideAllAds();
    loadThroughLoadingScene(SceneIndex::MainMenu);
}

void VX_GamePlayHandler::CarMainMenu() {
    engine::Time::setTimeScale(1.f);
    // These flags are static, so they carry over into the menu scene although this object's scene
    // is replaced.
    GameManager::gameplaytogarage = true;
    AdsManager::Instance().HideAllAds();
    GameManager::NoAd = false;
    loadThroughLoadingScene(SceneIndex::MainMenu);
}

void VX_GamePlayHandler::RestartGame() {
    engine::Time::setTimeScale(1.f);
    loadThroughLoadingScene(SceneIndex::Gameplay);
}

void VX_GamePlayHandler::NextLevel() {
    engine::Time::setTimeScale(1.f);
    // Loads the same scene as RestartGame; the level played comes from the saved "Currentlevel",
    // which this method does not advance.
    loadThroughLoadingScene(SceneIndex::Gameplay);
}

void VX_GamePlayHandler::DismissArrow() {
    Prefs::setInt(SavedState::GameplayArrow, 1);
    show(Arrow, false);
}

void VX_GamePlayHandler::UnlockCarPanel() {
    // Goes straight to the menu without the loading scene or GameManager, and leaves the time
    // scale as it is.
    engine::loadSceneAsync(SceneIndex::MainMenu, engine::LoadSceneMode::Single);
}

void VX_GamePlayHandler::ShowRectBannerNow() { AdsManager::Instance().ShowBannerRectangle(); }

void VX_GamePlayHandler::TimeOne() {
    // Starts the run before hiding the tutorial canvas; either one may be absent without stopping
    // the other.
    if (auto* gp = Instacne.get()) gp->StartGameplay();
    if (auto* t = T_Canvas::Instance.get()) t->gameObject().setActive(false);
}

void VX_GamePlayHandler::OpenPromo(int index) {
    // With three links, 0 to 2 open one and any other index does nothing.
    if (index < 0 || size_t(index) >= promoLinks.size()) return;
    engine::Application::openURL(promoLinks[size_t(index)]);
}

namespace {
// Back to their start-of-program values, for tests only.
const game::SharedStatics kVX_GamePlayHandlerStatics{[] {
    // Listeners and references left by one test would otherwise reach objects of the next.
    VX_GamePlayHandler::Instacne.reset();
    VX_GamePlayHandler::Instance.reset();
    VX_GamePlayHandler::OnPaused.clear();
    VX_GamePlayHandler::OnResumed.clear();
}};
} // namespace
