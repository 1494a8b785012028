#pragma once
// The one object that lives for the whole run of the app. It owns every scene change: the loading
// scene replaces everything, ads may show there, the target scene loads on top under a filling
// loading bar for a fixed minimum time, the loading scene goes, and the new scene is told it is
// ready. It also carries the settings toggles and the cash-add operation of the menus.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

class GameManager : public engine::Behaviour {
public:
    HG_COMPONENT(GameManager)
    static inline engine::Ref<GameManager> Instance;
    static inline bool IsInitialized = false;
    static inline bool NoAd = true;
    static inline bool gameplaytogarage = false;

    HG_FIELD(int, sceneToLoadIndex, 0);
    HG_FIELD(float, sceneToLoadSeconds, 0.f);
    HG_FIELD(bool, sceneToLoadShowRect, false);
    HG_FIELD(engine::Ref<engine::AudioSource>, PlayStartVoice);

    static void describe(engine::Operations<GameManager>& ops);

    static int ActiveSceneIndex();
    // True while a scene change is under way.
    bool loading() const { return loading_; }

    void start() override;

    void LoadScene(int buildIndex, float seconds);
    void OnLoadingComplete();
    void OnInterstitialClosed();

    void Music_ON();
    void Music_OFF();
    void Sound_ON();
    void Sound_OFF();
    void Tilt_ON();
    void Tilt_OFF();
    void CurrencycashAdd(int value);
    void PlayStartSound();

    engine::Routine LoadSceneWithDelay(int buildIndex, float seconds);

private:
    // Steps 7 to 13 of a scene change: fill, load the target on top, wait, remove the loading scene.
    engine::Routine loadTarget(bool resetNoAd);
    void setTilt(int value);
    void registerInstance();
    bool loading_ = false;
};
