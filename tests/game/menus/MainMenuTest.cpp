/*
 * Covers the main menu outside the garage: consent and first-run defaults, settings toggles, cash
 * labels, starting a scene, rewarded videos and the rating link. Stored keys are the shared state.
 * Tests prepare them, call open() to start the menu, press a button by calling its method, and
 * then compare keys, visible objects and volumes. Cases that loop reload scene 0 first, so that
 * each one gets a newly started menu while the preferences carry over.
 */
#include "MenuFixture.h"

#include "engine/audio/AudioListener.h"
#include "game/menus/SoundOnOff.h"

namespace {

using engine::Prefs;

TEST_F(MenuTest, FreshInstallShowsTheConsentPanelAndAcceptingWritesTheDefaults) {
    // No consent key is stored, so the panel appears and the menu start writes no level; both
    // level keys read 0 until consent is given.
    open();
    EXPECT_TRUE(shown("PrivacyPolicyPanel"));
    EXPECT_EQ(key("level"), 0);
    EXPECT_EQ(key("Currentlevel"), 0);
    menu->PrivacyPolicyAccept();
    for (auto [k, v] : {std::pair{"level", 1},
                        {"Currentlevel", 1},
                        {"Currency", 0},
                        {"Music", 1},
                        {"Sound", 1},
                        {"ControllerType", 1},
                        {"control", 0},
                        {"CutScene", 0},
                        {"unlockcar", 0},
                        {"PrivacyPolicy", 100}})
        EXPECT_EQ(key(k), v) << k;
    // The ticks have to match the values just written: Music, Sound and ControllerType are all 1,
    // so the three "on" sides show without a new menu start.
    for (const char* on : {"MusicOnTick", "VolumeOnTick", "ControltiltTick"})
        EXPECT_TRUE(shown(on)) << on;
    for (const char* off : {"MusicOffTick", "VolumeOffTick", "ControlButtonTick"})
        EXPECT_FALSE(shown(off)) << off;
    // Music that is switched on plays at a quarter of full volume.
    EXPECT_FLOAT_EQ(menu->MainMenuMusic->volume, 0.25f);
}

TEST_F(MenuTest, MenuStartProposesTheHighestUnlockedLevelOnceConsentIsGiven) {
    struct Case {
        int privacy, level, current;
        bool panel;
        int currentAfter;
    };
    // Consent counts from 30 upwards: 29 shows the panel and leaves level 3 current, while 30
    // moves the current level to 5. An unlocked level of 0 proposes nothing, so 4 stays. At the
    // upper end, 60 replaces a current level of 61.
    for (const auto& c : {Case{29, 5, 3, true, 3}, Case{30, 5, 3, false, 5}, Case{100, 61, 61, false, 61},
                          Case{100, 0, 4, false, 4}, Case{100, 60, 61, false, 60}}) {
        world.loadSceneNow(0);
        set("PrivacyPolicy", c.privacy);
        set("level", c.level);
        set("Currentlevel", c.current);
        open();
        EXPECT_EQ(shown("PrivacyPolicyPanel"), c.panel) << c.privacy;
        EXPECT_EQ(key("Currentlevel"), c.currentAfter) << c.privacy << " " << c.level;
    }
}

TEST_F(MenuTest, EveryMenuStartLeavesInfinityModeAndRunsTimeAndSound) {
    set("PrivacyPolicy", 100);
    set("Infinite", 1);
    // Leaves time stopped and sound paused and quiet, as global settings that outlast a scene. The
    // menu start has to undo all three or the menu would come up frozen and silent.
    engine::Time::setTimeScale(0.f);
    engine::AudioListener::setPause(true);
    engine::AudioListener::setVolume(0.2f);
    open();
    EXPECT_EQ(key("Infinite"), 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.f);
}

TEST_F(MenuTest, CashLabelsShowTheCashWithGroupSeparators) {
    set("PrivacyPolicy", 100);
    set("Currency", 1234567);
    open();
    EXPECT_EQ(menu->currency->text, "1,234,567");
    set("Currency", 90);
    // The labels pick up a changed balance within one frame, with no call to the menu.
    world.frames(1);
    EXPECT_EQ(menu->CashText1->text, "90");
    EXPECT_EQ(menu->currency->text, "90");
}

TEST_F(MenuTest, TogglesStoreTheSettingAndShowItAtOnce) {
    set("PrivacyPolicy", 100);
    set("Music", 1);
    open();
    menu->Music_OFF();
    EXPECT_EQ(key("Music"), 0);
    // No frame runs between the call and this check, so the toggle itself has to set the volume.
    EXPECT_FLOAT_EQ(menu->MainMenuMusic->volume, 0.f);
    EXPECT_TRUE(shown("MusicOffTick"));
    EXPECT_FALSE(shown("MusicOnTick"));
    auto& effects = world.spawn("Effects");
    auto& effect = effects.add<engine::AudioSource>();
    effects.add<SoundOnOff>().audios = {&effect};
    // Lets SoundOnOff start before the toggle is pressed, so that the change has a listener to
    // reach.
    world.frames(1);
    menu->Sound_OFF();
    EXPECT_TRUE(shown("VolumeOffTick"));
    EXPECT_FLOAT_EQ(effect.volume, 0.f) << "the menu's sound effects go quiet at once";
    menu->Sound_ON();
    EXPECT_FLOAT_EQ(effect.volume, 1.f);
    menu->Sound_OFF();
    menu->Tilt_OFF();
    EXPECT_EQ(key("ControllerType"), 0);
    EXPECT_TRUE(shown("ControlButtonTick"));
    EXPECT_FALSE(shown("ControltiltTick"));
    menu->Tilt_ON();
    EXPECT_TRUE(shown("ControltiltTick"));
    set("ControllerType", 2);
    // Opening the settings redraws the ticks from the stored values. ControllerType 2 was written
    // directly to the store, so the tilt tick shown before is out of date until this call.
    menu->SettingPanel();
    EXPECT_TRUE(shown("ControlButtonTick")) << "only 1 means tilt";
}

TEST_F(MenuTest, PlayLoadsTheCutSceneOnlyOnTheVeryFirstPlayAndStoresTheShownCar) {
    struct Case {
        int level, cutScene, asked, loaded;
    };
    // Scene 4, the cutscene, replaces the requested scene only when level is 1, CutScene is 0 and
    // scene 1 is asked for. Changing CutScene to 1 or 2, or level to 5, loads scene 1 itself, and
    // requests for 3 or 0 go through unchanged.
    for (const auto& c : {Case{1, 0, 1, 4}, Case{1, 1, 1, 1}, Case{1, 2, 1, 1}, Case{5, 0, 1, 1},
                          Case{5, 0, 3, 3}, Case{5, 1, 0, 0}}) {
        world.loadSceneNow(0);
        // Clears the manager left by the previous case, so that the next open() can put a new one
        // in its place.
        GameManager::Instance.reset();
        GameManager::IsInitialized = false;
        set("PrivacyPolicy", 100);
        set("level", c.level);
        set("CutScene", c.cutScene);
        set("SelectedPlayerCarIndex", 0);
        open();
        // Moves to index 1 while the stored selection is 0; SelectScene() must save the car on
        // show before leaving the menu.
        menu->PositiveCarIndex();
        auto* gm = GameManager::Instance.get();
        ASSERT_TRUE(gm);
        menu->SelectScene(c.asked);
        EXPECT_EQ(key("SelectedPlayerCarIndex"), 1);
        world.frames(3);
        EXPECT_EQ(gm->sceneToLoadIndex, c.loaded) << c.level << " " << c.cutScene << " " << c.asked;
        // Lets the load finish before the next case replaces the scene. The limit of 600 frames
        // keeps a load that hangs from blocking the run.
        for (int i = 0; i < 60 * 10 && gm->loading(); ++i)
            world.frame();
    }
}

TEST_F(MenuTest, RewardedVideoButtonsAskTheNetworkTheLevelPicks) {
    set("PrivacyPolicy", 100);
    open();
    struct Case {
        int level;
        bool partnerFirst;
    };
    const char* ops[] = {"FreeCoinsAd", "Watchinfinite", "RewardVideoReward"};
    // Even levels, 0 included, go to the partner first, and odd levels go to the other network.
    const Case cases[] = {{8, true}, {7, false}, {0, true}, {5, false}};
    for (const char* op : ops)
        for (const Case& c : cases) {
            // Renewed for each pair of button and level, because the counts below expect exactly
            // one show call and not a running total.
            adsReady(*net, *partner);
            set("Currentlevel", c.level);
            ASSERT_TRUE(menu->call(op, {}));
            EXPECT_EQ(partner->count("show PV"), c.partnerFirst ? 1 : 0) << op << " " << c.level;
            EXPECT_EQ(net->count("rewarded.show"), c.partnerFirst ? 0 : 1) << op << " " << c.level;
        }
    // The three buttons share the choice of network and differ in the reward they request, which
    // is recorded when the button is pressed.
    auto& ads = adsReady(*net, *partner);
    menu->Watchinfinite();
    EXPECT_EQ(ads.rewardType, RewardType::Infinite);
    menu->FreeCoinsAd();
    EXPECT_EQ(ads.rewardType, RewardType::FreeCash);
    menu->RewardVideoReward();
    EXPECT_EQ(ads.rewardType, RewardType::DailyReward);
}

TEST_F(MenuTest, RateUsLinkOpensOnlyWhileItsFlagIsSet) {
    set("PrivacyPolicy", 100);
    open();
    menu->rateUsUrl = "market://details?id=game";
    menu->RateusPanelLinkBtn();
    EXPECT_TRUE(engine::Application::openedLinks().empty());
    menu->RateusPanelLinkopen();
    menu->RateusPanelLinkBtn();
    menu->RateusPanelLinkClose();
    menu->RateusPanelLinkBtn();
    // Of three presses only the middle one falls between open and close, so exactly one link is
    // recorded.
    EXPECT_EQ(engine::Application::openedLinks(), std::vector<std::string>{"market://details?id=game"});
}

} // namespace
