#pragma once
// The main menu's controller. The menu half prepares the menu whenever it opens (first-run
// privacy consent, the level to propose, time and audio, settings ticks), keeps the cash labels
// current, answers the menu's buttons and starts play through the game manager. The garage half
// browses the cars of the car list, buys one for cash and picks the car for the next play.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class VX_MainMenuHandler : public engine::Behaviour {
public:
    HG_COMPONENT(VX_MainMenuHandler)

    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    // Set by a won level that unlocked a new car: the next menu start opens the full garage.
    static inline bool GarageOn = false;
    // Set while the garage view is up; the cars' display adapters show their shadows then.
    static inline bool ShadowCheck = true;

    // The controller registered when created; when there is none, the one in the loaded scenes
    // (then kept).
    static inline engine::FoundOnUse<VX_MainMenuHandler> Instance;

    // Menu half.
    HG_FIELD(engine::Ref<engine::GameObject>, PrivacyPolicyPanel);
    HG_FIELD(engine::Ref<engine::AudioSource>, MainMenuMusic);
    HG_FIELD(engine::Ref<engine::GameObject>, MusicOnTick);
    HG_FIELD(engine::Ref<engine::GameObject>, MusicOffTick);
    HG_FIELD(engine::Ref<engine::GameObject>, VolumeOnTick);
    HG_FIELD(engine::Ref<engine::GameObject>, VolumeOffTick);
    HG_FIELD(engine::Ref<engine::GameObject>, ControltiltTick);
    HG_FIELD(engine::Ref<engine::GameObject>, ControlButtonTick);
    HG_FIELD(engine::Ref<engine::Text>, currency);
    HG_FIELD(engine::Ref<engine::Text>, CashText1);
    HG_FIELD(engine::Ref<engine::GameObject>, DailyReward);
    HG_FIELD(engine::Ref<engine::GameObject>, infiniteBtn);
    HG_FIELD(engine::Ref<engine::GameObject>, WatchVideo);
    HG_FIELD(Objects, LevelSelectionOpen);
    HG_FIELD(Objects, LevelSelectionClose);
    HG_FIELD(bool, rateusLink, false);

    // Links: the game's own store page, the developer's page, the privacy policy and the six
    // cross-promotion pages (two of them the same app).
    HG_FIELD(std::string, rateUsUrl);
    HG_FIELD(std::string, moreGamesUrl);
    HG_FIELD(std::string, privacyPolicyUrl);
    HG_FIELD(std::vector<std::string>, promoUrls);

    // Garage half.
    HG_FIELD(Objects, createdCars);
    HG_FIELD(int, carIndex, 0);
    HG_FIELD(engine::Ref<engine::GameObject>, Poistive);
    HG_FIELD(engine::Ref<engine::GameObject>, Negetive);
    HG_FIELD(engine::Ref<engine::GameObject>, buyCarButton);
    HG_FIELD(engine::Ref<engine::GameObject>, selectCarButton);
    HG_FIELD(Objects, garageOn);
    HG_FIELD(Objects, Garageoff);
    HG_FIELD(Objects, garagesimpleOn);
    HG_FIELD(Objects, garagesimpleOff);

    static void describe(engine::Operations<VX_MainMenuHandler>& ops);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Menu half.
    void SettingPanel();
    void Music_ON();
    void Music_OFF();
    void Sound_ON();
    void Sound_OFF();
    void Tilt_ON();
    void Tilt_OFF();
    void PrivacyPolicyAccept();
    void Set_All_PlayerPref();
    void SelectMode(int _modeIndex);
    void SelectedLevel(int S_Level);
    void SelectScene(int levelIndex);
    // Flips a panel between shown and hidden.
    void EnableMenu(engine::GameObject* activeMenu);
    void FreeCoinsAd();
    void Watchinfinite();
    void RewardVideoReward();
    void RewardClaim();
    void addcurreny();
    void RateusPanelLinkopen();
    void RateusPanelLinkClose();
    void RateusPanelLinkBtn();
    void Readmore();
    void RateUs();
    void MoreGames();
    void Promo(int index);
    // Sends the app to the background; it keeps running.
    static void exit();

    // Garage half.
    void SpawnCar();
    void BuyCar();
    void SelectCar();
    void PositiveCarIndex();
    void NegativeCarIndex();
    void MoveToGarage();
    void MoveTosimpleGarage();

    // The scene a level start loads: the cut scene on the very first play, else gameplay (or
    // `levelIndex` once past level 1).
    static int sceneForPlay(int levelIndex);
    // Whether the car on the turntable is one the player owns.
    bool shownCarOwned() const;

private:
    void EnableMenuNamed(std::string path);
    void exitFromButton() { exit(); }
    void refreshCashLabels();
};
