/*
 * Drives the game manager through scene changes and checks what each one leaves behind: loaded
 * scenes, run starts, ad calls and preferences. In the fixture's table the menu is 0, gameplay 1,
 * the loading scene 2 and the cut scene 4. A load puts up the loading scene alone, brings the
 * target in beneath it and then takes the loading scene away. The fixture has already loaded the
 * menu and run one frame, so the shared game manager exists when a test body begins; the last test
 * builds its own world to ask for a load before that frame.
 */
#include "ShellFixture.h"

#include "engine/core/Log.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSettings.h"

namespace {

using engine::Prefs;

TEST_F(ShellTest, GameManagerStartsOnceAndAsksForFrameRateAndNoSleep) {
    ASSERT_TRUE(GameManager::Instance);
    EXPECT_TRUE(GameManager::IsInitialized);
    EXPECT_EQ(engine::Application::targetFrameRate(), 150);
    EXPECT_EQ(engine::Application::sleepTimeout(), engine::Application::kNeverSleep);
}

TEST_F(ShellTest, LoadingSceneStandsAloneWithTheTargetBeneathForSevenRealSeconds) {
    Prefs::setInt("Currentlevel", 1);
    gm().LoadScene(1, 7.f);
    // Each time stays at -1 until its event is first seen, which lets the loop record only the
    // first frame of each and stop once the loading scene has gone.
    double loadingUpAt = -1, targetInAt = -1, loadingGoneAt = -1;
    for (int i = 0; i < 60 * 20 && loadingGoneAt < 0; ++i) {
        world.frame();
        const bool loadingUp = world.isSceneLoaded(2);
        if (loadingUp && loadingUpAt < 0) {
            loadingUpAt = realNow();
            EXPECT_FALSE(world.isSceneLoaded(0)) << "the menu goes with the single load";
            EXPECT_TRUE(engine::find("GameManager")) << "the game manager survives it";
        }
        if (world.isSceneLoaded(1) && targetInAt < 0) {
            targetInAt = realNow();
            EXPECT_TRUE(loadingUp) << "the target loads beneath the loading scene";
        }
        if (loadingUpAt >= 0 && !loadingUp) loadingGoneAt = realNow();
        if (loadingUp) {
            // No run may start while the loading scene still covers the target, even though
            // gameplay is already loaded beneath it.
            EXPECT_EQ(started(), 0);
        }
    }
    finishLoad(); // the sequence sees the unload done on the next frame
    ASSERT_GE(loadingUpAt, 0);
    ASSERT_GE(targetInAt, 0);
    ASSERT_GE(loadingGoneAt, 0);
    EXPECT_GE(loadingGoneAt - loadingUpAt, 7.0);
    // The 0.2 seconds above the requested 7 leave room for the frames spent on loading and
    // unloading.
    EXPECT_LT(loadingGoneAt - loadingUpAt, 7.2);
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_EQ(started(), 1);
    EXPECT_EQ(gm().sceneToLoadIndex, 1);
    EXPECT_FLOAT_EQ(gm().sceneToLoadSeconds, 7.f);
}

TEST_F(ShellTest, WaitIsInRealTimeWhateverTheTimeScale) {
    Prefs::setInt("Currentlevel", 1);
    world.loadSceneNow(2, engine::LoadSceneMode::Single); // no panel forcing the scale back
    engine::destroy(engine::find("LoadingPanel"));
    world.frames(1);
    // At a steady quarter speed, 7 seconds of scaled time would last 7 / 0.25 = 28 real seconds,
    // far beyond the upper bound below.
    engine::Time::setTimeScale(0.25f);
    const double t0 = realNow();
    gm().LoadScene(1, 7.f);
    finishLoad();
    EXPECT_GE(realNow() - t0, 7.0);
    EXPECT_LT(realNow() - t0, 7.3);
}

TEST_F(ShellTest, ReturningToTheMenuKeepsExactlyOneGameManager) {
    GameManager* first = GameManager::Instance.get();
    for (int round = 0; round < 3; ++round) {
        gm().LoadScene(0, 7.f);
        // The menu beneath the loading scene is turned to its second car: only the "ready" call
        // at the end of the change shows it.
        for (int i = 0; i < 60 * 60 && gm().loading(); ++i) {
            world.frame();
            // The menu handler is missing until the menu has loaded beneath the loading scene,
            // hence the null check. This is also why the loop is written out here and finishLoad
            // is not used.
            if (auto* menu = VX_MainMenuHandler::Instance.get()) menu->carIndex = 1;
        }
        ASSERT_FALSE(gm().loading());
        // Passing true makes the search include inactive objects. Without it the switched-off
        // MenuCar1 on the next line would not be found, and the null result would be dereferenced.
        EXPECT_TRUE(world.find("MenuCar2", true)->activeSelf()) << "round " << round;
        EXPECT_FALSE(world.find("MenuCar1", true)->activeSelf());
        world.frames(2); // the copy that came with the menu starts and removes itself
        EXPECT_EQ(world.findObjectsOfType<GameManager>(true).size(), 1u);
        EXPECT_EQ(GameManager::Instance.get(), first);
    }
}

TEST_F(ShellTest, ALoadAskedOfTheMenusNewCopyIsDoneByTheKeptGameManager) {
    world.loadSceneNow(0); // the menu again, with its own game manager
    GameManager* copy = nullptr;
    for (auto* g : world.findObjectsOfType<GameManager>(true))
        if (g != GameManager::Instance.get()) copy = g;
    ASSERT_TRUE(copy) << "the menu brought its own copy, not yet started";
    // No frame has run since the menu was loaded, so the copy has not started or removed itself.
    // finishLoad below polls the kept instance, so the load completes only if the copy hands its
    // request on.
    copy->LoadScene(1, 7.f);
    finishLoad();
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_FALSE(world.isSceneLoaded(2));
    EXPECT_EQ(started(), 1);
    EXPECT_EQ(world.findObjectsOfType<GameManager>(true).size(), 1u);
}

// Interstitial and rectangle banner on the way, by "Currentlevel" and NoAd.
struct AdRuleCase {
    int currentLevel;
    // Despite the name, true lets the level rule decide and false skips the ads of one load. The
    // load sets it back to true, as the test checks.
    bool noAd;
    // A nullptr also means that no rectangle banner is shown: the test derives both expectations
    // from this field.
    const char* interstitial; // which network shows, or nullptr
};
void PrintTo(const AdRuleCase& c, std::ostream* os) {
    *os << "level " << c.currentLevel << (c.noAd ? " NoAd set" : " NoAd cleared");
}

class LoadingAds : public ShellTest, public ::testing::WithParamInterface<AdRuleCase> {};

TEST_P(LoadingAds, ShowsInterstitialAndRectangleByTheLevel) {
    const auto& c = GetParam();
    auto& ads = AdsManager::Instance();
    ads.IntersID = "I", ads.RectBannerID = "R", ads.BannerID = "B";
    ads.PartnerInterstitialAdUnitId = "PI";
    ads.InitializeAds();
    // Both networks are made ready, so which of them shows depends on the level and NoAd alone.
    // The call lists are cleared afterwards to leave out whatever initialising recorded.
    partner->initialized = true;
    net->lastInterstitial()->loaded = true;
    net->calls.clear();
    partner->calls.clear();
    Prefs::setInt("Currentlevel", c.currentLevel);
    GameManager::NoAd = c.noAd;

    gm().LoadScene(1, 7.f);
    finishLoad();

    const bool shows = c.interstitial != nullptr;
    EXPECT_EQ(partner->count("show PI"), shows && std::string(c.interstitial) == "partner" ? 1 : 0);
    EXPECT_EQ(net->count("interstitial.show I"), shows && std::string(c.interstitial) == "first" ? 1 : 0);
    EXPECT_EQ(net->count("banner.show R"), shows ? 1 : 0);
    // The hide is expected even in the cases that never showed the rectangle, so it must not
    // depend on an earlier show.
    EXPECT_EQ(lastRectangleCall(), "banner.hide R") << "the rectangle goes when the load ends";
    EXPECT_TRUE(GameManager::NoAd);
}

// Levels 5, 9 and 13 leave 1 when divided by 4 and go to the partner, while 0, 2, 4 and 60 do not
// and go to the first network. Level 1 also leaves 1 but shows nothing.
INSTANTIATE_TEST_SUITE_P(Rules, LoadingAds,
                         ::testing::Values(AdRuleCase{1, true, nullptr}, AdRuleCase{1, false, nullptr},
                                           AdRuleCase{5, true, "partner"}, AdRuleCase{9, true, "partner"},
                                           AdRuleCase{13, true, "partner"}, AdRuleCase{2, true, "first"},
                                           AdRuleCase{4, true, "first"}, AdRuleCase{60, true, "first"},
                                           AdRuleCase{0, true, "first"}, AdRuleCase{5, false, nullptr}),
                         [](const auto& info) {
                             // Levels 1 and 5 appear twice, so the NoAd part is needed to keep the
                             // test names unique, as GoogleTest requires.
                             return "Currentlevel" + std::to_string(info.param.currentLevel) +
                                    (info.param.noAd ? "_NoAd" : "_AdsCleared");
                         });

TEST_F(ShellTest, GarageControlSkipsTheAdsOfOneLoadOnly) {
    auto& ads = AdsManager::Instance();
    ads.RectBannerID = "R";
    ads.InitializeAds();
    Prefs::setInt("Currentlevel", 3);
    GameManager::NoAd = false; // what the garage control does
    gm().LoadScene(0, 7.f);
    finishLoad();
    EXPECT_EQ(net->count("banner.show R"), 0);
    gm().LoadScene(1, 7.f);
    finishLoad();
    // The calls are not cleared between the loads, so this 1 is the total for both. It comes from
    // the second load, because the first put NoAd back to true when it ended.
    EXPECT_EQ(net->count("banner.show R"), 1);
}

TEST_F(ShellTest, SecondLoadRequestDuringAChangeIsIgnored) {
    gm().LoadScene(1, 7.f);
    // A few frames let the first change get under way, and clearing the log then ties the message
    // to the second request.
    world.frames(5);
    engine::logging::clear();
    gm().LoadScene(0, 7.f);
    EXPECT_TRUE(engine::logging::contains("already under way"));
    finishLoad();
    world.frames(2);
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_EQ(started(), 1);
}

// A loading time that never runs out would hold the loading scene up and refuse every later load.
TEST_F(ShellTest, ALoadingTimeThatIsNoTimeIsRefusedAndTheGameCanStillLoad) {
    // NaN compares false with everything, so a plain test for negative values would let it
    // through. 1e30 is finite, which shows that there is an upper limit too.
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.f, 1e30f}) {
        engine::logging::clear();
        gm().LoadScene(1, bad);
        world.frames(3);
        EXPECT_FALSE(gm().loading()) << bad;
        EXPECT_TRUE(world.isSceneLoaded(0)) << bad;
        EXPECT_TRUE(engine::logging::contains("is no loading time")) << bad;
    }
    // A normal load must still work after four refusals, which shows that none of them left the
    // manager marked as loading.
    gm().LoadScene(1, 7.f);
    finishLoad();
    world.frames(2);
    EXPECT_EQ(world.activeSceneIndex(), 1);
}

TEST_F(ShellTest, UnknownSceneIndexChangesNothing) {
    engine::logging::clear();
    // The fixture's table holds scenes 0 to 4, so 9 lies past its end and -1 before its start.
    gm().LoadScene(9, 7.f);
    gm().LoadScene(-1, 7.f);
    world.frames(3);
    EXPECT_FALSE(gm().loading());
    EXPECT_TRUE(world.isSceneLoaded(0));
    EXPECT_TRUE(engine::logging::contains("no scene 9"));
}

TEST_F(ShellTest, InterstitialClosedEntryLoadsTheStoredTargetKeepingNoAd) {
    auto& ads = AdsManager::Instance();
    ads.RectBannerID = "R";
    ads.InitializeAds();
    world.loadSceneNow(2, engine::LoadSceneMode::Single);
    world.frames(1);
    // This entry takes no arguments: the target, the seconds and the rectangle choice come from
    // these stored fields. Unlike LoadScene, it leaves NoAd false when it ends.
    gm().sceneToLoadIndex = 1;
    gm().sceneToLoadSeconds = 2.f;
    GameManager::NoAd = false;
    for (bool showRect : {false, true}) {
        net->calls.clear();
        gm().sceneToLoadShowRect = showRect;
        // The first round ends with the loading scene unloaded, so the second has to put it back
        // before calling the entry.
        if (!world.isSceneLoaded(2)) world.loadSceneNow(2, engine::LoadSceneMode::Single);
        gm().OnInterstitialClosed();
        finishLoad();
        EXPECT_EQ(net->count("banner.show R"), showRect ? 1 : 0);
        EXPECT_EQ(lastRectangleCall(), "banner.hide R");
        EXPECT_FALSE(world.isSceneLoaded(2));
        EXPECT_FALSE(GameManager::NoAd);
    }
    EXPECT_EQ(started(), 2);
}

// The "CutScene" key carries the state between scenes: 0 before the intro, 1 once it has begun,
// and 2 once the loading scene has shown the intro's picture. At 2 the picture stays off.
TEST_F(ShellTest, CutScenePlaysTwentyFourRealSecondsThenLoadsGameplayWithItsPicture) {
    Prefs::setInt("level", 1);
    Prefs::setInt("Currentlevel", 1);
    Prefs::setInt("CutScene", 0);
    engine::logging::clear();
    gm().LoadScene(4, 7.f);
    finishLoad();
    EXPECT_TRUE(engine::logging::contains("he"));
    auto* actors = engine::World::current().find("CutSceneActors", true);
    ASSERT_TRUE(actors);
    EXPECT_TRUE(actors->activeSelf());
    EXPECT_FALSE(engine::World::current().find("WaitingCamera", true)->activeSelf());
    EXPECT_EQ(Prefs::getInt("CutScene"), 1);

    const double cutStart = realNow();
    // The wait ends when the cut scene asks for its load by itself. The 30 seconds only stop the
    // loop if that never happens.
    while (!gm().loading() && realNow() - cutStart < 30)
        world.frame();
    EXPECT_NEAR(realNow() - cutStart, 24.0, 0.1);
    for (int i = 0; i < 10 && !world.isSceneLoaded(2); ++i)
        world.frame();
    auto* picture = engine::World::current().find("CutSceneLoading", true);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->activeSelf()) << "the intro's loading picture shows once";
    EXPECT_EQ(Prefs::getInt("CutScene"), 2);
    finishLoad();
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_EQ(started(), 1);

    // The next load into level 1 shows the normal loading art.
    gm().LoadScene(1, 7.f);
    for (int i = 0; i < 10 && !world.isSceneLoaded(2); ++i)
        world.frame();
    EXPECT_FALSE(engine::World::current().find("CutSceneLoading", true)->activeSelf());
    EXPECT_EQ(Prefs::getInt("CutScene"), 2);
}

TEST_F(ShellTest, CutSceneSkipShowsAfterItsFirstSecondAndMakesTheLoadItsEndWouldMake) {
    Prefs::setInt("level", 1);
    Prefs::setInt("Currentlevel", 1);
    Prefs::setInt("CutScene", 0);
    gm().LoadScene(4, 7.f);
    finishLoad();
    auto* skip = engine::World::current().find("SkipButton", true);
    ASSERT_TRUE(skip);
    auto& cut = *sceneshift::Instance;
    // The button is still hidden, so this call must neither start a load nor be remembered for
    // when the button appears.
    cut.Skip();
    world.frames(2);
    EXPECT_FALSE(gm().loading()) << "no skip before the control shows";
    EXPECT_FALSE(skip->activeSelf());
    const double cutStart = realNow();
    while (!skip->activeSelf() && realNow() - cutStart < 5)
        world.frame();
    EXPECT_NEAR(realNow() - cutStart, 1.0, 0.1);
    cut.Skip();
    EXPECT_TRUE(gm().loading());
    for (int i = 0; i < 10 && !world.isSceneLoaded(2); ++i)
        world.frame();
    EXPECT_TRUE(engine::World::current().find("CutSceneLoading", true)->activeSelf())
        << "the intro's picture";
    EXPECT_EQ(Prefs::getInt("CutScene"), 2);
    finishLoad();
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_EQ(started(), 1);
    // Thirty seconds outlast the whole 24-second cut scene, so a timer left running after the skip
    // would have asked for a second load by now.
    world.advance(30.f);
    EXPECT_FALSE(gm().loading()) << "the cancelled 24 seconds load nothing later";
    EXPECT_EQ(started(), 1);
}

TEST_F(ShellTest, SettingsTogglesWriteTheirKeys) {
    using Op = void (GameManager::*)();
    // For each key OFF comes before ON, so every ON check sees its key change from 0 to 1.
    const std::tuple<Op, const char*, int> cases[] = {
        {&GameManager::Music_OFF, "Music", 0},         {&GameManager::Music_ON, "Music", 1},
        {&GameManager::Sound_OFF, "Sound", 0},         {&GameManager::Sound_ON, "Sound", 1},
        {&GameManager::Tilt_OFF, "ControllerType", 0}, {&GameManager::Tilt_ON, "ControllerType", 1}};
    for (const auto& [op, key, value] : cases) {
        (gm().*op)();
        EXPECT_EQ(Prefs::getInt(key), value) << key;
    }
}

TEST_F(ShellTest, CashAddWritesCurrencyAndRefreshesTheMenuLabel) {
    auto* label = engine::find("CashText")->getComponent<engine::Text>();
    Prefs::setInt("Currency", 12000);
    gm().CurrencycashAdd(345);
    EXPECT_EQ(Prefs::getInt("Currency"), 12345);
    EXPECT_EQ(label->text, "12,345");

    world.loadSceneNow(1); // outside the menu the key still changes
    // The label belonged to the menu scene that has just been replaced, so from here on only the
    // key may be read.
    gm().CurrencycashAdd(-345);
    EXPECT_EQ(Prefs::getInt("Currency"), 12000);
}

} // namespace

namespace {

TEST_F(ShellTest, TiltToggleChangesTheLiveCarOnlyDuringGameplay) {
    // The controller type is static and outlives the test's world, so it is put back at the end
    // for the tests that follow.
    const auto saved = engine::VehicleSettings::controllerType;
    engine::VehicleSettings::controllerType = engine::ControllerType::Mobile;
    struct Case {
        int scene;
        engine::ControllerType type;
        // True only for gameplay with the mobile controller. The preference is written in all
        // three cases.
        bool followsToggle;
    };
    for (const auto& c :
         {Case{0, engine::ControllerType::Mobile, false}, Case{1, engine::ControllerType::Mobile, true},
          Case{1, engine::ControllerType::Keyboard, false}}) {
        world.loadSceneNow(c.scene);
        engine::VehicleSettings::controllerType = c.type;
        auto& car = world.spawn("Car1(Clone)").add<engine::VehicleController>();
        world.frames(1);
        ASSERT_EQ(engine::VehicleController::Instance.get(), &car);
        // The flag is set to the opposite of what the toggle would give, so a toggle that does not
        // reach the car leaves it visibly unchanged: true after OFF, false after ON.
        car.useAccelerometerForSteering = true;
        gm().Tilt_OFF();
        EXPECT_EQ(Prefs::getInt("ControllerType"), 0);
        EXPECT_EQ(car.useAccelerometerForSteering, !c.followsToggle) << c.scene;
        car.useAccelerometerForSteering = false;
        gm().Tilt_ON();
        EXPECT_EQ(Prefs::getInt("ControllerType"), 1);
        EXPECT_EQ(car.useAccelerometerForSteering, c.followsToggle) << c.scene;
    }
    engine::VehicleSettings::controllerType = saved;
}

} // namespace

namespace {

TEST(GameManagerBeforeItsFirstFrame, LoadSceneStillSurvivesTheLoadingScene) {
    engine::Prefs::openInMemory();
    // The shell fixture cannot serve here because it runs a frame first. These statics may still
    // hold values from earlier tests and must be cleared by hand before the world is built.
    GameManager::IsInitialized = false;
    GameManager::Instance.reset();
    TestWorld world;
    world.setBuildTable({{"MainMenu", [] { engine::createObject("GameManager").add<GameManager>(); }},
                         {"Gameplay", [] {}},
                         {"Loading", [] {}}});
    world.loadSceneNow(0);
    auto* gm = world.findObjectOfType<GameManager>();
    ASSERT_TRUE(gm);
    // Instance is still empty here, so this call itself must make the manager outlive the single
    // load of the loading scene. Otherwise the sequence would die with the menu and the target
    // would never arrive.
    gm->LoadScene(1, 1.f); // before start() ran
    world.advance(2.0);
    EXPECT_TRUE(GameManager::Instance);
    EXPECT_TRUE(world.isSceneLoaded(1));
    EXPECT_FALSE(world.isSceneLoaded(2));
}

} // namespace
