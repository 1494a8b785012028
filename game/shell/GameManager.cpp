#include "game/shell/GameManager.h"

#include "engine/prefs/Prefs.h"
#include "engine/services/Application.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/common/SharedStatics.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/shell/LoadingPanelHandler.h"
#include "game/shell/NumberFormat.h"
#include "game/shell/SavedState.h"
#include "game/shell/SceneIndex.h"
#include "game/shell/Steering.h"
#include "game/shell/sceneshift.h"

#include <cmath>

using engine::Prefs;

namespace {
constexpr int kTargetFrameRate = 150;
// Every change the game makes takes 7 seconds; a minute is the most any could ask for.
constexpr float kLongestSceneChange = 60.f;
} // namespace

void GameManager::describe(engine::Operations<GameManager>& ops) {
    using G = GameManager;
    ops.computed("Instance", [](const G&) { return G::Instance; })
        .computed("IsInitialized", [](const G&) { return G::IsInitialized; })
        .computed("NoAd", [](const G&) { return G::NoAd; })
        .computed("gameplaytogarage", [](const G&) { return G::gameplaytogarage; })
        .computed("ActiveSceneIndex", [](const G&) { return G::ActiveSceneIndex(); });
    ops.operation("LoadScene", &G::LoadScene)
        .operation("OnLoadingComplete", &G::OnLoadingComplete)
        .operation("OnInterstitialClosed", &G::OnInterstitialClosed)
        .operation("Music_ON", &G::Music_ON)
        .operation("Music_OFF", &G::Music_OFF)
        .operation("Sound_ON", &G::Sound_ON)
        .operation("Sound_OFF", &G::Sound_OFF)
        .operation("Tilt_ON", &G::Tilt_ON)
        .operation("Tilt_OFF", &G::Tilt_OFF)
        .operation("CurrencycashAdd", &G::CurrencycashAdd)
        .operation("PlayStartSound", &G::PlayStartSound);
}

int GameManager::ActiveSceneIndex() { return engine::activeSceneIndex(); }

void GameManager::start() {
    // A copy that came with a reload of the main menu goes at once; the first one stays for good.
    if (IsInitialized && Instance && Instance.get() != this) {
        engine::destroy(gameObject());
        return;
    }
    registerInstance();
}

void GameManager::registerInstance() {
    engine::Application::setTargetFrameRate(kTargetFrameRate);
    engine::Application::setSleepTimeout(engine::Application::kNeverSleep);
    IsInitialized = true;
    Instance = this;
    engine::dontDestroyOnLoad(gameObject());
}

void GameManager::LoadScene(int buildIndex, float seconds) {
    const auto& table = gameObject().world().buildTable();
    if (buildIndex < 0 || size_t(buildIndex) >= table.size()) {
        engine::log("LoadScene: no scene " + std::to_string(buildIndex) + " in the build table");
        return;
    }
    // A wait that never ends would hold the loading scene up and refuse every later change.
    if (!std::isfinite(seconds) || seconds < 0.f || seconds > kLongestSceneChange) {
        engine::log("LoadScene: " + std::to_string(seconds) + " seconds is no loading time (0 to " +
                    std::to_string(int(kLongestSceneChange)) + "); scene " + std::to_string(buildIndex) +
                    " is not loaded");
        return;
    }
    // A copy that came with a reload of the main menu and has not yet removed itself hands the
    // change to the one that stays; its own routine would die with it halfway through.
    if (auto* kept = Instance.get(); kept && kept != this) {
        kept->LoadScene(buildIndex, seconds);
        return;
    }
    // Asked before its first frame (an automation script, say): register now, so the single load
    // of the loading scene does not take the game manager with it.
    if (!Instance) registerInstance();
    // A second tap while a change is under way would stack two loading scenes.
    if (loading_) {
        engine::log("LoadScene: a scene change is already under way");
        return;
    }
    startRoutine(LoadSceneWithDelay(buildIndex, seconds));
}

engine::Routine GameManager::LoadSceneWithDelay(int buildIndex, float seconds) {
    loading_ = true;
    AdsManager::Instance().HideAllAds();
    auto loadingScene = engine::loadSceneAsync(SceneIndex::Loading, engine::LoadSceneMode::Single);
    // Polled once per frame. A plain loop rather than until([op] {...}): GCC 12 destroys a lambda
    // temporary of a co_await twice when the routine is destroyed while waiting on it.
    while (loadingScene && !loadingScene->isDone())
        co_await engine::nextFrame();

    const int current = Prefs::getInt(SavedState::Currentlevel);
    const bool showAds = current != 1 && NoAd;
    if (showAds) {
        if (current % 4 == 1)
            AdsManager::Instance().ShowPartnerInterstitialAd();
        else
            AdsManager::Instance().ShowInterstitial();
    }
    sceneToLoadIndex = buildIndex;
    sceneToLoadSeconds = seconds;
    if (showAds) AdsManager::Instance().ShowBannerRectangle();
    co_await loadTarget(true);
}

void GameManager::OnInterstitialClosed() {
    if (loading_) {
        engine::log("OnInterstitialClosed: a scene change is already under way");
        return;
    }
    loading_ = true;
    if (sceneToLoadShowRect) AdsManager::Instance().ShowBannerRectangle();
    startRoutine(loadTarget(false));
}

engine::Routine GameManager::loadTarget(bool resetNoAd) {
    loading_ = true;
    if (auto* panel = LoadingPanelHandler::Instance.get()) panel->StartLoading(sceneToLoadSeconds);
    auto target = engine::loadSceneAsync(sceneToLoadIndex, engine::LoadSceneMode::Additive);
    co_await engine::realtime(sceneToLoadSeconds);
    while (target && !target->isDone())
        co_await engine::nextFrame();
    auto unload = engine::unloadSceneAsync(SceneIndex::Loading);
    while (unload && !unload->isDone())
        co_await engine::nextFrame();
    AdsManager::Instance().HideBannerRectangle();
    if (resetNoAd) NoAd = true;
    loading_ = false;
    OnLoadingComplete();
}

void GameManager::OnLoadingComplete() {
    if (auto* gp = VX_GamePlayHandler::Instance.get()) gp->StartGameplay();
    if (ActiveSceneIndex() == SceneIndex::MainMenu)
        if (auto* menu = VX_MainMenuHandler::Instance.get()) menu->SpawnCar();
    if (auto* cut = sceneshift::Instance.get()) {
        engine::log("he");
        cut->next_scene();
    }
}

void GameManager::Music_ON() { Prefs::setInt(SavedState::Music, 1); }
void GameManager::Music_OFF() { Prefs::setInt(SavedState::Music, 0); }
void GameManager::Sound_ON() { Prefs::setInt(SavedState::Sound, 1); }
void GameManager::Sound_OFF() { Prefs::setInt(SavedState::Sound, 0); }
void GameManager::Tilt_ON() { setTilt(1); }
void GameManager::Tilt_OFF() { setTilt(0); }

void GameManager::setTilt(int value) {
    Prefs::setInt(SavedState::ControllerType, value);
    if (ActiveSceneIndex() == SceneIndex::Gameplay) game::applySteeringMode();
}

void GameManager::CurrencycashAdd(int value) {
    SavedState::addInt(SavedState::Currency, value);
    if (ActiveSceneIndex() != SceneIndex::MainMenu) return;
    if (auto* menu = VX_MainMenuHandler::Instance.get())
        if (auto* label = menu->currency.get())
            label->text = game::formatN0(Prefs::getInt(SavedState::Currency));
}

void GameManager::PlayStartSound() {
    if (auto* voice = PlayStartVoice.get()) voice->play();
}

namespace {
// Back to their start-of-program values, for tests only.
const game::SharedStatics kGameManagerStatics{[] {
    GameManager::Instance.reset();
    GameManager::IsInitialized = false;
    GameManager::NoAd = true;
    GameManager::gameplaytogarage = false;
}};
} // namespace
