/*
 * Runs the main menu around saved preferences: button handlers write them, and the display is read
 * back from them. awake registers the controller and settles consent and the proposed level; start
 * resets time and audio, loads the chosen car index, consumes the flags that open a garage and
 * shows the car. update then rewrites the cash labels in each frame, so code that changes the
 * saved cash need not refresh them. Setting changes and scene loads go through the game manager,
 * and are left out when none is found.
 */
#include "game/menus/VX_MainMenuHandler.h"

#include "engine/audio/AudioListener.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Application.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/common/SharedStatics.h"
#include "game/menus/LevelButtonSelect.h"
#include "game/menus/SettingTicks.h"
#include "game/menus/SoundOnOff.h"
#include "game/rewards/RewardRequest.h"
#include "game/shell/GameManager.h"
#include "game/shell/NumberFormat.h"
#include "game/shell/SavedState.h"
#include "game/shell/SceneIndex.h"

using engine::Prefs;

namespace {
constexpr int kConsentGiven = 30; // "PrivacyPolicy" below this: consent not yet given
// Added at each accept: a stored 0 becomes 50, which is past the 30 needed.
constexpr int kConsentStep = 50;
constexpr float kMusicVolume = 0.25f;
constexpr int kRewardClaim = 2000;
constexpr int kAddCurrency = 10000;

void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* go = o.get()) go->setActive(on);
}
bool inLevelRange(int level) { return level >= 1 && level <= SavedState::kLastLevel; }

// A tap in the menu's very first frame comes before the game manager has registered itself.
GameManager* gameManager() {
    if (auto* gm = GameManager::Instance.get()) return gm;
    return engine::findObjectOfType<GameManager>(true);
}
} // namespace

void VX_MainMenuHandler::describe(engine::Operations<VX_MainMenuHandler>& ops) {
    using M = VX_MainMenuHandler;
    ops.computed("GarageOn", [](const M&) { return M::GarageOn; }).computed("ShadowCheck", [](const M&) {
        return M::ShadowCheck;
    });
    // Two names are bound to private wrappers: EnableMenu needs an object where the button
    // supplies a path, and exit is static while the other operations are member functions.
    ops.operation("SettingPanel", &M::SettingPanel)
        .operation("Music_ON", &M::Music_ON)
        .operation("Music_OFF", &M::Music_OFF)
        .operation("Sound_ON", &M::Sound_ON)
        .operation("Sound_OFF", &M::Sound_OFF)
        .operation("Tilt_ON", &M::Tilt_ON)
        .operation("Tilt_OFF", &M::Tilt_OFF)
        .operation("PrivacyPolicyAccept", &M::PrivacyPolicyAccept)
        .operation("Set_All_PlayerPref", &M::Set_All_PlayerPref)
        .operation("SelectMode", &M::SelectMode)
        .operation("SelectedLevel", &M::SelectedLevel)
        .operation("SelectScene", &M::SelectScene)
        .operation("EnableMenu", &M::EnableMenuNamed)
        .operation("FreeCoinsAd", &M::FreeCoinsAd)
        .operation("Watchinfinite", &M::Watchinfinite)
        .operation("RewardVideoReward", &M::RewardVideoReward)
        .operation("RewardClaim", &M::RewardClaim)
        .operation("addcurreny", &M::addcurreny)
        .operation("RateusPanelLinkopen", &M::RateusPanelLinkopen)
        .operation("RateusPanelLinkClose", &M::RateusPanelLinkClose)
        .operation("RateusPanelLinkBtn", &M::RateusPanelLinkBtn)
        .operation("Readmore", &M::Readmore)
        .operation("RateUs", &M::RateUs)
        .operation("MoreGames", &M::MoreGames)
        .operation("Promo", &M::Promo)
        .operation("exit", &M::exitFromButton)
        .operation("SpawnCar", &M::SpawnCar)
        .operation("BuyCar", &M::BuyCar)
        .operation("SelectCar", &M::SelectCar)
        .operation("PositiveCarIndex", &M::PositiveCarIndex)
        .operation("NegativeCarIndex", &M::NegativeCarIndex)
        .operation("MoveToGarage", &M::MoveToGarage)
        .operation("MoveTosimpleGarage", &M::MoveTosimpleGarage);
}

void VX_MainMenuHandler::awake() {
    Instance = this;
    if (Prefs::getInt(SavedState::PrivacyPolicy) < kConsentGiven) {
        show(PrivacyPolicyPanel, true);
    } else {
        // The menu always proposes the highest unlocked level.
        const int level = Prefs::getInt(SavedState::level);
        // A saved level outside 1 to kLastLevel, such as 0, leaves the earlier Currentlevel in
        // place.
        if (inLevelRange(level)) Prefs::setInt(SavedState::Currentlevel, level);
    }
    // Set on both paths, whether or not consent has been given.
    engine::VehicleSettings::controllerType = engine::ControllerType::Mobile;
}

void VX_MainMenuHandler::start() {
    // Infinity mode is unlocked again on every visit.
    Prefs::setInt(SavedState::Infinite, 0);
    engine::Time::setTimeScale(1.f);
    engine::AudioListener::setVolume(1.f);
    engine::AudioListener::setPause(false);
    // The source on this object, if there is one, replaces the assigned one. This must precede
    // SettingPanel, which sets the volume of MainMenuMusic.
    if (auto* own = getComponent<engine::AudioSource>()) MainMenuMusic = own;
    SettingPanel();

    // The browse buttons match the ends of the list: with 5 cars, index 4 hides Poistive and index
    // 0 hides Negetive.
    carIndex = Prefs::getInt(SavedState::SelectedPlayerCarIndex);
    if (carIndex == int(createdCars.size()) - 1)
        show(Poistive, false);
    else if (carIndex == 0)
        show(Negetive, false);
    if (auto* gm = gameManager()) gm->CurrencycashAdd(0);
    refreshCashLabels();
    // GarageOn takes precedence over gameplaytogarage. Both flags are static and outlive the
    // scene, so each is cleared on use, or later visits would open the garage again.
    if (GarageOn) {
        MoveToGarage();
        GarageOn = false;
    } else if (GameManager::gameplaytogarage) {
        MoveTosimpleGarage();
        GameManager::gameplaytogarage = false;
    }
    // Needs carIndex, so it follows the load above.
    SpawnCar();
}

void VX_MainMenuHandler::update() {
    refreshCashLabels();
    if (auto* gm = gameManager()) gm->CurrencycashAdd(0);
}

void VX_MainMenuHandler::onDestroy() {
    // Instance is cleared only by its holder, so a controller that registered later stays
    // reachable.
    if (Instance.get() == this) Instance.reset();
}

void VX_MainMenuHandler::refreshCashLabels() {
    const std::string cash = game::formatN0(Prefs::getInt(SavedState::Currency));
    for (auto* label : {currency.get(), CashText1.get()})
        if (label) label->text = cash;
}

// ---- settings

void VX_MainMenuHandler::SettingPanel() {
    // Redraws from the saved values, so the handlers below call it after the game manager has
    // taken the change. Music counts as on only at 1, and then plays at 0.25, not at full volume.
    const bool music = Prefs::getInt(SavedState::Music) == 1;
    if (auto* m = MainMenuMusic.get()) m->volume = music ? kMusicVolume : 0.f;
    showSettingTicks(MusicOnTick, MusicOffTick, VolumeOnTick, VolumeOffTick, ControltiltTick,
                     ControlButtonTick);
}

void VX_MainMenuHandler::Music_ON() {
    if (auto* gm = gameManager()) gm->Music_ON();
    SettingPanel();
}
void VX_MainMenuHandler::Music_OFF() {
    if (auto* gm = gameManager()) gm->Music_OFF();
    SettingPanel();
}
void VX_MainMenuHandler::Sound_ON() {
    if (auto* gm = gameManager()) gm->Sound_ON();
    SettingPanel();
    // SoundOnOff reads the setting only at its start and when asked, so its sources are told here.
    if (auto* sounds = SoundOnOff::Instance.get()) sounds->SetSoundVolume();
}
void VX_MainMenuHandler::Sound_OFF() {
    if (auto* gm = gameManager()) gm->Sound_OFF();
    SettingPanel();
    if (auto* sounds = SoundOnOff::Instance.get()) sounds->SetSoundVolume();
}
void VX_MainMenuHandler::Tilt_ON() {
    if (auto* gm = gameManager()) gm->Tilt_ON();
    SettingPanel();
}
void VX_MainMenuHandler::Tilt_OFF() {
    if (auto* gm = gameManager()) gm->Tilt_OFF();
    SettingPanel();
}

// ---- first run

void VX_MainMenuHandler::PrivacyPolicyAccept() {
    // The defaults are written before SettingPanel reads the preferences, so the ticks take in
    // what was just stored.
    Set_All_PlayerPref();
    SavedState::addInt(SavedState::PrivacyPolicy, kConsentStep);
    SettingPanel();
}

void VX_MainMenuHandler::Set_All_PlayerPref() {
    // The level screen refresh is handed over as a callback and does nothing when no
    // LevelButtonSelect is registered.
    SavedState::writeFirstRunDefaults([] {
        if (auto* levels = LevelButtonSelect::Instance.get()) levels->SetLevelScreen();
    });
}

// ---- mode, level, play

void VX_MainMenuHandler::SelectMode(int _modeIndex) {
    Prefs::setInt(SavedState::SelectedModeIndex, _modeIndex);
}
void VX_MainMenuHandler::SelectedLevel(int S_Level) { Prefs::setInt(SavedState::SelectedLevel, S_Level); }

// The test is on the highest unlocked level, not on SelectedLevel. At level 1 levelIndex is
// ignored: CutScene 0 gives the cut scene, another value gives gameplay. At level 4 with
// levelIndex 7 the result is 7.
int VX_MainMenuHandler::sceneForPlay(int levelIndex) {
    if (Prefs::getInt(SavedState::level) != 1) return levelIndex;
    return Prefs::getInt(SavedState::CutScene) == 0 ? SceneIndex::CutScene : SceneIndex::Gameplay;
}

void VX_MainMenuHandler::SelectScene(int levelIndex) {
    if (auto* gm = gameManager())
        gm->LoadScene(sceneForPlay(levelIndex), scenes::kSceneChangeSeconds);
    else
        engine::log("SelectScene: there is no game manager in the menu");
    // A car the player does not own never goes on the road: the run takes the last car chosen.
    if (shownCarOwned()) SelectCar();
}

// Null is ignored, which lets EnableMenuNamed pass on a lookup result without testing it.
void VX_MainMenuHandler::EnableMenu(engine::GameObject* activeMenu) {
    if (activeMenu) activeMenu->setActive(!activeMenu->activeSelf());
}

void VX_MainMenuHandler::EnableMenuNamed(std::string path) {
    EnableMenu(gameObject().world().find(path, true));
}

// ---- rewarded videos and cash

void VX_MainMenuHandler::FreeCoinsAd() {
    // This only requests the video; no cash is added here.
    game::requestRewardedVideo(RewardType::FreeCash, game::RectangleBanner::Keep);
}
void VX_MainMenuHandler::Watchinfinite() {
    game::requestRewardedVideo(RewardType::Infinite, game::RectangleBanner::Keep);
}
void VX_MainMenuHandler::RewardVideoReward() { game::requestRewardedVideo(RewardType::DailyReward); }
void VX_MainMenuHandler::RewardClaim() { SavedState::addInt(SavedState::Currency, kRewardClaim); }
void VX_MainMenuHandler::addcurreny() { SavedState::addInt(SavedState::Currency, kAddCurrency); }

// ---- links

void VX_MainMenuHandler::RateusPanelLinkopen() { rateusLink = true; }
void VX_MainMenuHandler::RateusPanelLinkClose() { rateusLink = false; }
// Opens the page only while rateusLink is set, unlike RateUs, which ignores the flag.
void VX_MainMenuHandler::RateusPanelLinkBtn() {
    if (rateusLink) engine::Application::openURL(rateUsUrl);
}
void VX_MainMenuHandler::Readmore() { engine::Application::openURL(privacyPolicyUrl); }
void VX_MainMenuHandler::RateUs() { engine::Application::openURL(rateUsUrl); }
void VX_MainMenuHandler::MoreGames() { engine::Application::openURL(moreGamesUrl); }
// An index outside promoUrls is ignored: with six entries 0 to 5 are accepted, and -1 or 6 open
// nothing.
void VX_MainMenuHandler::Promo(int index) {
    if (index >= 0 && size_t(index) < promoUrls.size())
        engine::Application::openURL(promoUrls[size_t(index)]);
}

void VX_MainMenuHandler::exit() { engine::Application::moveToBackground(); }

namespace {
// Back to their start-of-program values, for tests only.
const game::SharedStatics kVX_MainMenuHandlerStatics{[] {
    // These must match the initial values in the header; ShadowCheck is the one that starts true.
    VX_MainMenuHandler::Instance.reset();
    VX_MainMenuHandler::GarageOn = false;
    VX_MainMenuHandler::ShadowCheck = true;
}};
} // namespace
