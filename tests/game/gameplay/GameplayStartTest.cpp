/*
 * Follows a run from its start through count-in, enemy waves and pause to the ways out of it. The
 * tests save preferences first, call StartGameplay and then advance the world to just before and
 * just after a deadline, which pins the moment at which something happens. Pausing works through a
 * flag and two events that the options panel answers, while leaving a run hands over to
 * GameManager, which loads the next scene. The fixtures for pause and navigation add those two
 * partners to the shared scene.
 */
#include "GameplayFixture.h"

#include "engine/services/Application.h"
#include "game/combat/GunHandle.h"
#include "game/combat/GunHandle1.h"
#include "game/combat/WeaponController.h"
#include "game/gameplay/VX_OptionsHandler.h"
#include "game/shell/GameManager.h"
#include "game/world/ChangeSky.h"

namespace {

using engine::Prefs;

TEST_F(GameplayTest, LevelRunSpawnsTheCarMovingForwardAndStartsAfterTheCountIn) {
    Prefs::setInt("Currentlevel", 3);
    gp->StartGameplay();

    ASSERT_TRUE(gp->player);
    EXPECT_EQ(car().name(), "TestCar(Clone)");
    EXPECT_EQ(VX_PlayerHandler::Instance.get(), &handler());
    // The spawn point of the fixture lies at z = 3, and no frame has run yet, so the car must
    // still be exactly there.
    EXPECT_NEAR(car().transform().position().z, 3.f, 1e-4f);
    // The car starts out rolling: 20 / 1.75 is about 11.43 units per second along +z.
    EXPECT_NEAR(car().getComponent<engine::Rigidbody>()->velocity().z, 20.f / 1.75f, 1e-3f);
    EXPECT_TRUE(toEnable->activeSelf());
    EXPECT_TRUE(gp->gameplayCanvas->enabled());
    // The level number from the preferences ends up in the event name, and nothing else has been
    // sent.
    EXPECT_EQ(engine::Analytics::sent(), std::vector<std::string>{"level_start3"});
    EXPECT_EQ(net->count("banner.show B"), 1) << "the standard banner";

    const double t0 = world.time().time;
    // The limit of 10 seconds ends the loop if the start never comes; the check below then fails
    // instead of the test hanging.
    while (!gp->gameStarted && world.time().time - t0 < 10)
        world.frame();
    EXPECT_NEAR(world.time().time - t0, 5.0, 0.05) << "4 + 1 seconds of count-in";
}

// What a mode is expected to send at two moments, and whether the kill display of the level mode
// stays visible.
struct ModeCase {
    int infinite;
    std::vector<std::string> atOnce;     // enemies sent right after the start
    std::vector<std::string> afterThree; // and after three seconds
    bool levelHudShown;
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << (c.infinite ? "infinity mode" : "level mode"); }

class StartModes : public GameplayTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(StartModes, InfinityModeSendsTheFirstCarAtOnceAndHidesTheLevelHud) {
    const auto& c = GetParam();
    Prefs::setInt("Infinite", c.infinite);
    gp->StartGameplay();
    EXPECT_EQ(sent, c.atOnce);
    // 2.9 and then 0.2 more seconds put the two checks on either side of the three second delay.
    // Level mode sends its wave in that gap, while infinity mode has sent one car at the start and
    // adds nothing by then.
    world.advance(2.9);
    EXPECT_EQ(sent, c.atOnce);
    world.advance(0.2);
    EXPECT_EQ(sent, c.afterThree);
    EXPECT_EQ(enemyBg->activeSelf(), c.levelHudShown);
    EXPECT_TRUE(gp->player) << "both modes drive a car";
}

INSTANTIATE_TEST_SUITE_P(Modes, StartModes,
                         ::testing::Values(ModeCase{0, {}, {"EnemyCar", "Helicopter"}, true},
                                           ModeCase{1, {"EnemyCar"}, {"EnemyCar"}, false}));

// At a quarter of the speed 0.76 game seconds take 3.04 real seconds. A delay counted in game time
// would have sent nothing yet.
TEST_F(GameplayTest, EnemyDelayIsRealTime) {
    engine::Time::setTimeScale(0.25f);
    gp->LevelMode();     // the run start itself sets the scale back to 1
    world.advance(0.76); // about 3 real seconds at a quarter of the speed
    EXPECT_EQ(sent.size(), 2u);
    engine::Time::setTimeScale(1.f);
}

TEST_F(GameplayTest, ArrowShowsUntilDismissed) {
    gp->StartGameplay();
    EXPECT_TRUE(arrow->activeSelf());
    gp->StartGameplay();
    EXPECT_TRUE(arrow->activeSelf()) << "every run shows it until the player dismisses it";
    // Called by name, the way a control in the scene would reach it. It also saves the choice,
    // which is what keeps the arrow hidden in the next run.
    ASSERT_TRUE(gp->call("DismissArrow")); // the arrow's own close control
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_EQ(Prefs::getInt("GameplayArrow"), 1);
    gp->StartGameplay();
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(GameplayTest, SecondRunStartReplacesTheCarAndRestartsTheCountIn) {
    gp->StartGameplay();
    world.advance(3);
    // A Ref turns false once its object is destroyed, so it can be tested safely after the car is
    // gone.
    engine::Ref<engine::GameObject> first = gp->player;
    // TimeOne starts the run over. The frame after it lets the old car's removal take effect
    // before the handlers are counted.
    gp->TimeOne();
    world.frames(1);
    EXPECT_FALSE(first) << "the first car is gone";
    EXPECT_EQ(world.findObjectsOfType<VX_PlayerHandler>().size(), 1u);
    // Six seconds have now passed since the first start, so its five second count-in would be over
    // if it still counted. The second one has run for three and ends within the next 2.1.
    world.advance(3);
    EXPECT_FALSE(gp->gameStarted) << "the count-in of the first car no longer counts";
    world.advance(2.1);
    EXPECT_TRUE(gp->gameStarted);
}

TEST_F(GameplayTest, RunStartKeepsTheLevelsThemeAndArmsTheGunsThreeSecondsIn) {
    auto& sky = world.spawn("ChangeSky").add<ChangeSky>();
    sky.Greenenv = &world.spawn("Greenenv");
    sky.Jungle = &world.spawn("Jungle");
    auto& fire = world.spawn("FireButtons");
    auto& left = fire.add<GunHandle>();
    auto& right = fire.add<GunHandle1>();
    auto& leftGun = world.spawn("GunHandleL").add<WeaponController>();
    auto& rightGun = world.spawn("GunHandleR").add<WeaponController>();
    world.frames(1); // the theme switcher registers itself when it first runs
    Prefs::setInt("Currentlevel", 2);
    gp->StartGameplay();
    world.frames(1);
    // The environment that does not fit the level is destroyed, not just hidden, so its reference
    // turns false.
    EXPECT_FALSE(sky.Greenenv) << "level 2 drives through the jungle";
    EXPECT_TRUE(sky.Jungle);
    // Together with the frame above this stays just short of three seconds; the next 0.2 passes
    // them, and both fire buttons must then hold their own side's weapon.
    world.advance(2.9);
    EXPECT_FALSE(left.weapon);
    world.advance(0.2);
    EXPECT_EQ(left.weapon.get(), &leftGun);
    EXPECT_EQ(right.weapon.get(), &rightGun);
}

// A saved car outside the list would give a run with no car and a count-in that never ends.
TEST_F(GameplayTest, ASavedCarOutsideTheListIsHeldToItAndTheRunStarts) {
    // One index is past the end and one is negative. The list has a single car, so both must come
    // out as 0.
    for (int saved : {5, -3}) {
        Prefs::setInt("SelectedPlayerCarIndex", saved);
        // Emptied on each round, so the message found below comes from this index and not from the
        // one before.
        engine::logging::clear();
        gp->StartGameplay();
        EXPECT_EQ(gp->selectedCarIndex, 0);
        EXPECT_TRUE(gp->player) << saved;
        EXPECT_TRUE(
            engine::logging::contains("the saved car " + std::to_string(saved) + " is not in the car list"))
            << saved;
        // Just past the five second count-in, which proves that the run goes on to start.
        world.advance(5.1);
        EXPECT_TRUE(gp->gameStarted) << saved;
    }
}

// Pause: the controller's flag and events, and the pause panel's reaction.
class PauseTest : public GameplayTest {
protected:
    engine::GameObject* menu = nullptr;
    engine::GameObject* buttons = nullptr;
    std::vector<std::string> events;

    PauseTest() {
        menu = &world.spawn("PausedMenu");
        buttons = &world.spawn("PausedButtons");
        menu->setActive(false);
        buttons->setActive(false);
        auto& panel = world.spawn("VX_OptionsHandler").add<VX_OptionsHandler>();
        panel.pausedMenu = menu;
        panel.pausedButtons = buttons;
        VX_GamePlayHandler::OnPaused.subscribe([this] { events.push_back("paused"); });
        VX_GamePlayHandler::OnResumed.subscribe([this] { events.push_back("resumed"); });
        // Cleared again after the panel is added, so the banner checks list just what pausing and
        // resuming do.
        net->calls.clear();
        world.frames(1);
    }
};

TEST_F(PauseTest, PausingTwiceRaisesPausedThenResumedAndSwapsTheBanners) {
    gp->Paused();
    EXPECT_TRUE(gp->paused);
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_TRUE(buttons->activeSelf());
    EXPECT_TRUE(engine::AudioListener::pause());
    // The standard banner has to go before the rectangular one appears, so the order of the two
    // calls matters as well.
    EXPECT_EQ(net->calls, (std::vector<std::string>{"banner.hide B", "banner.show R"}));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "the run freezes behind the panel";

    net->calls.clear();
    // The run is resumed from the panel's side here; the controller's flag, the sound and the time
    // scale must all follow.
    VX_OptionsHandler::Instance->ResumeGame();
    EXPECT_FALSE(gp->paused);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(net->calls, std::vector<std::string>{"banner.hide R"});
    EXPECT_EQ(events, (std::vector<std::string>{"paused", "resumed"}));
}

// Paused, the car stands where it was: it cannot drive on into enemies behind the panel.
TEST_F(PauseTest, APausedRunStandsStillAndGoesOnWhenResumed) {
    gp->StartGameplay();
    world.advance(1.0);
    auto* car = gp->player.get();
    ASSERT_TRUE(car);
    gp->Paused();
    const float z = car->transform().position().z;
    // Frames are counted here because game time stands still at scale 0.
    world.frames(120);
    EXPECT_FLOAT_EQ(car->transform().position().z, z);
    EXPECT_FALSE(gp->gameStarted) << "the count-in waits with the run";
    // Paused is a toggle: a second call resumes the run.
    gp->Paused();
    world.advance(1.0);
    // The car starts at about 11.4 units per second, so one second takes it well past 5 if it
    // really drives on.
    EXPECT_GT(car->transform().position().z, z + 5.f);
}

TEST_F(PauseTest, PausingOverTheLevelCompletePanelLeavesTheBannersAlone) {
    // With the level marked complete the menu still opens, but the panel must make no ad calls.
    gp->LevelComplete = true;
    gp->Paused();
    EXPECT_TRUE(net->calls.empty());
    EXPECT_TRUE(menu->activeSelf());
}

TEST_F(PauseTest, PausingWithNobodyListeningOnlyFlips) {
    // The banner swap is the panel's reaction to the event. With the panel destroyed and the
    // remaining listeners cleared, the flag is all that may change.
    engine::destroy(VX_OptionsHandler::Instance->gameObject());
    world.frames(1);
    VX_GamePlayHandler::OnPaused.clear();
    gp->Paused();
    EXPECT_TRUE(gp->paused);
    EXPECT_TRUE(net->calls.empty());
}

// Navigation through the game manager's loading sequence.
class NavigationTest : public GameplayTest {
protected:
    NavigationTest() {
        // These values are static and survive a test, so they are reset both before the manager is
        // made and after the test. NoAd starts as true, which lets the garage case see it change
        // to false.
        GameManager::IsInitialized = false;
        GameManager::Instance.reset();
        GameManager::NoAd = true;
        GameManager::gameplaytogarage = false;
        // The position in this table is the scene index used below: 0 is the main menu, 1 the
        // gameplay scene and 2 the loading scene.
        std::vector<engine::SceneInfo> table;
        for (const char* name : {"MainMenu", "Gameplay", "Loading", "InformationPanel", "CutScene"})
            table.push_back({name, [] {}});
        world.setBuildTable(table);
        world.spawn("GameManager").add<GameManager>();
        world.frames(1);
    }
    ~NavigationTest() override {
        GameManager::IsInitialized = false;
        GameManager::Instance.reset();
        GameManager::NoAd = true;
        GameManager::gameplaytogarage = false;
    }
    // Runs frames until the manager has finished loading and returns the active scene's index. It
    // gives up after 1200 frames, so a load that gets stuck shows up as a wrong index and not as
    // an endless loop.
    int loadedTarget() {
        for (int i = 0; i < 60 * 20 && GameManager::Instance->loading(); ++i)
            world.frame();
        return world.activeSceneIndex();
    }
};

// One way out of a run: the method called by name, the scene it should end in, and whether the
// menu is to open at the garage.
struct NavCase {
    const char* op;
    int scene;
    bool toGarage;
    bool normalSpeed; // every way out of a paused run brings the time scale back to 1
};
void PrintTo(const NavCase& c, std::ostream* os) { *os << c.op; }

class Navigation : public NavigationTest, public ::testing::WithParamInterface<NavCase> {};

TEST_P(Navigation, GoesThroughTheLoadingScene) {
    const auto& c = GetParam();
    // Pausing sets the time scale to 0, so the loading sequence must get through although the run
    // it starts from is frozen.
    gp->Paused(); // a frozen run
    ASSERT_TRUE(gp->call(c.op));
    EXPECT_TRUE(GameManager::Instance->loading());
    EXPECT_EQ(GameManager::gameplaytogarage, c.toGarage);
    if (c.toGarage) {
        EXPECT_FALSE(GameManager::NoAd) << "the load to the garage shows no ads";
    }
    EXPECT_EQ(loadedTarget(), c.scene);
    if (c.normalSpeed) {
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    }
    EXPECT_EQ(GameManager::Instance->sceneToLoadIndex, c.scene);
    // Restored even when the check above fails, so a frozen clock does not reach the next test.
    engine::Time::setTimeScale(1.f);
}

// Restart and next level both load the gameplay scene again. MainMenu and CarMainMenu share scene
// 0, and the garage flag is what tells them apart.
INSTANTIATE_TEST_SUITE_P(Controls, Navigation,
                         ::testing::Values(NavCase{"RestartGame", 1, false, true},
                                           NavCase{"NextLevel", 1, false, true},
                                           NavCase{"MainMenu", 0, false, true},
                                           NavCase{"CarMainMenu", 0, true, true}));

TEST_F(NavigationTest, UnlockCarPanelSkipsTheLoadingScene) {
    gp->UnlockCarPanel();
    EXPECT_FALSE(GameManager::Instance->loading());
    // Two frames are enough for this direct load. Scene 2, the loading scene, must not have been
    // brought in on the way.
    world.frames(2);
    EXPECT_EQ(world.activeSceneIndex(), 0);
    EXPECT_FALSE(world.isSceneLoaded(2));
}

} // namespace

namespace {

TEST_F(GameplayTest, ASceneLoadedOnTopResumesTimeAndSound) {
    world.setBuildTable({{"Gameplay", [] {}}, {"Overlay", [] {}}});
    // Time is frozen and sound paused beforehand, so both checks can pass only if the additive
    // load resets them.
    engine::Time::setTimeScale(0.f);
    engine::AudioListener::setPause(true);
    engine::loadSceneAsync(1, engine::LoadSceneMode::Additive);
    world.frames(2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(engine::AudioListener::pause());
}

TEST_F(GameplayTest, PromoButtonsOpenTheirStorePagesOnly) {
    engine::Application::reset();
    gp->promoLinks = {"https://example.org/a", "https://example.org/b"};
    // With two links, index 1 opens the second one. Index 2 is just past the end and -1 lies
    // before the start, so both are ignored and a single link remains in the log.
    gp->OpenPromo(1);
    gp->OpenPromo(2);
    gp->OpenPromo(-1);
    EXPECT_EQ(engine::Application::openedLinks(), std::vector<std::string>{"https://example.org/b"});
}

} // namespace
