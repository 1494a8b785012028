// Scene loads and unloads, don't-destroy objects, and finding objects in loaded scenes only.
#include "Probe.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using probe::Probe;

namespace {
// Empty on purpose: it gives the by-type searches below something to find, and it sits on Body in
// the Gameplay scene.
struct Motor : Behaviour {};

// Build indices: each value is the position of its scene in the table the fixture sets, so the two
// must be reordered together.
enum { MainMenu = 0, Gameplay = 1, Loading = 2 };

// Gives each test a world with three tiny scenes in its build table, none loaded yet, and a
// running list of the loads that finished.
class Scenes : public ::testing::Test {
protected:
    Scenes() {
        world.setBuildTable({
            {"MainMenu", [] { createObject("MenuCamera").tagged("MainCamera").add<Probe>("menu", false); }},
            {"Gameplay",
             [] {
                 // Body is parented to the car, which gives it the path "Car/Body" that the find
                 // tests use.
                 auto& car = createObject("Car").tagged("Player");
                 createObject("Body", &car.transform()).add<Motor>();
             }},
            {"Loading", [] { createObject("Spinner").tagged("MainCamera"); }},
        });
        // Turns each finished load into text such as "Gameplay single", so one comparison checks
        // which scenes loaded, how and in what order.
        loaded = world.sceneLoaded.subscribe([this](const Scene& s, LoadSceneMode m) {
            seen.push_back(s.name + (m == LoadSceneMode::Single ? " single" : " additive"));
        });
        // Taking the probe record also empties it, so entries left from before cannot leak into a
        // test.
        probe::take();
    }
    // Keeps the world's own scene order, which the tests compare too; the holder of kept objects
    // shows up as a scene named "DontDestroyOnLoad".
    std::vector<std::string> sceneNames() const {
        std::vector<std::string> out;
        for (const auto& s : world.scenes())
            out.push_back(s.name);
        return out;
    }

    TestWorld world;
    std::vector<std::string> seen;
    Event<const Scene&, LoadSceneMode>::Token loaded = 0;
};
} // namespace

// The request is made between frames, so the very next frame serves it; until then neither the
// operation, the objects nor the event may show any sign of it.
TEST_F(Scenes, AsyncLoadCompletesOnALaterFrameNeverInsideTheCall) {
    auto op = loadSceneAsync(Gameplay);
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.find("Car"), nullptr);
    EXPECT_TRUE(seen.empty());
    world.frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(world.find("Car"), nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"Gameplay single"}));
    EXPECT_EQ(activeSceneIndex(), Gameplay);
}

namespace {
// Asks for a scene from inside the frame, as a button or a timed sequence does.
struct LoadAsker : Behaviour {
    int target = 0;
    AsyncOperationPtr op;
    std::vector<std::string> seen;
    void update() override {
        // The operation doubles as the "already asked" flag: without the check every update would
        // request another copy of the scene.
        if (!op) op = loadSceneAsync(target, LoadSceneMode::Additive);
    }
    // Both hooks run after update, so each frame adds two entries, showing on which side of the
    // load each one falls.
    void lateUpdate() override { seen.push_back(op && op->isDone() ? "done" : "waiting"); }
    void onGUI() override { seen.push_back(op && op->isDone() ? "done" : "waiting"); }
};
} // namespace

TEST_F(Scenes, ALoadAskedForDuringAFrameCompletesOnTheNextOne) {
    world.loadSceneNow(MainMenu);
    auto& asker = world.spawn("Menu").add<LoadAsker>();
    asker.target = Gameplay;
    world.frame(); // asks in its first update
    ASSERT_TRUE(asker.op);
    EXPECT_FALSE(asker.op->isDone());
    EXPECT_EQ(world.find("Car"), nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"MainMenu single"}));
    // The third "waiting" is this frame's late update and "done" is its GUI, so the load lands
    // between the two.
    world.frame();
    EXPECT_TRUE(asker.op->isDone());
    EXPECT_NE(world.find("Car"), nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"MainMenu single", "Gameplay additive"}));
    // Late update and GUI of the asking frame, then of the frame that loaded it.
    EXPECT_EQ(asker.seen, (std::vector<std::string>{"waiting", "waiting", "waiting", "done"}));
}

TEST_F(Scenes, SingleLoadReplacesOtherScenesButKeepsDontDestroyObjects) {
    auto& early = world.spawn("BeforeAnyLoad");
    // A Ref turns false once its object is destroyed, so it can be tested after the load where a
    // plain reference would dangle.
    Ref<GameObject> earlyRef(early);
    world.loadSceneNow(MainMenu);
    EXPECT_FALSE(earlyRef); // the untitled start-up scene is replaced too
    auto& music = world.spawn("Music");
    // Only Music is marked as kept; Note has to survive through its parent.
    world.spawn("Note", {}, &music.transform());
    dontDestroyOnLoad(music);
    Ref<GameObject> menuCamera(world.find("MenuCamera"));
    Ref<GameObject> spawnedInMenu(world.spawn("Popup"));
    // Moves the clock on, so that the zero time since level load checked at the end proves a
    // reset.
    world.advance(1.0);
    probe::take();

    loadSceneAsync(Gameplay);
    world.frame();
    EXPECT_FALSE(menuCamera);
    EXPECT_FALSE(spawnedInMenu);
    // Disable comes before destroy, and nothing else is recorded because Gameplay holds no probe.
    EXPECT_EQ(probe::take(), (std::vector<std::string>{"menu.onDisable", "menu.onDestroy"}));
    EXPECT_EQ(world.find("Music"), &music);
    EXPECT_NE(world.find("Music/Note"), nullptr);
    EXPECT_EQ(sceneNames(), (std::vector<std::string>{"DontDestroyOnLoad", "Gameplay"}));
    EXPECT_FALSE(world.isSceneLoaded(MainMenu));
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.f, 1e-6f);
}

TEST_F(Scenes, AdditiveLoadKeepsTheOthersAndTheActiveScene) {
    world.loadSceneNow(Gameplay);
    auto op = loadSceneAsync(Loading, LoadSceneMode::Additive);
    world.frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(world.find("Car"), nullptr);
    EXPECT_NE(world.find("Spinner"), nullptr);
    EXPECT_EQ(activeSceneIndex(), Gameplay);
    EXPECT_EQ(seen, (std::vector<std::string>{"Gameplay single", "Loading additive"}));
    // New objects go to the active scene.
    EXPECT_EQ(world.spawn("Pickup").sceneHandle(), world.activeScene()->handle);
    // Spinner belongs to the scene that built it, the last one loaded, although Gameplay stayed
    // active throughout.
    EXPECT_EQ(world.find("Spinner")->sceneHandle(), world.scenes().back().handle);
}

TEST_F(Scenes, UnloadingTheActiveSceneMakesTheFirstRemainingOneActive) {
    world.loadSceneNow(Gameplay);
    world.loadSceneNow(Loading, LoadSceneMode::Additive);
    world.loadSceneNow(MainMenu, LoadSceneMode::Additive);
    // The scenes stand in the order Gameplay, Loading, MainMenu, so Loading takes over, not the
    // most recently loaded MainMenu.
    auto op = unloadSceneAsync(Gameplay);
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(world.find("Car"), nullptr);
    world.frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(world.find("Car"), nullptr);
    EXPECT_EQ(activeSceneIndex(), Loading);
    EXPECT_NE(world.find("MenuCamera"), nullptr);
}

TEST_F(Scenes, BadRequestsAreLoggedAndRefused) {
    EXPECT_EQ(loadSceneAsync(7), nullptr);
    EXPECT_TRUE(logging::contains("Scene with build index 7 couldn't be loaded"));
    // Loading is a valid index here but is not loaded, which is refused just like an index outside
    // the table.
    EXPECT_EQ(unloadSceneAsync(Loading), nullptr);
    EXPECT_TRUE(logging::contains("couldn't be unloaded"));
    world.loadSceneNow(Gameplay);
    // Gameplay is the only scene left, so the request must change nothing even after a frame has
    // passed.
    unloadSceneAsync(Gameplay);
    world.frame();
    // There is always a scene to put new objects in.
    EXPECT_TRUE(world.isSceneLoaded(Gameplay));
    EXPECT_NE(world.find("Car"), nullptr);
}

TEST_F(Scenes, FindingSeesOnlyLoadedScenes) {
    world.loadSceneNow(Gameplay);
    world.loadSceneNow(Loading, LoadSceneMode::Additive);
    GameObject* car = world.find("Car");
    ASSERT_NE(car, nullptr);
    GameObject* body = world.find("Car/Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(world.find("/Car/Body"), body);
    EXPECT_EQ(world.find("Body"), body);
    EXPECT_EQ(world.find("Car/Wheel"), nullptr);
    EXPECT_EQ(findWithTag("Player"), car);
    // MenuCamera carries this tag too, but its scene is not loaded, so only Spinner counts.
    EXPECT_EQ(findGameObjectsWithTag("MainCamera").size(), 1u);
    EXPECT_EQ(findObjectOfType<Motor>(), body->getComponent<Motor>());

    body->setActive(false); // inactive objects are found only when asked for
    EXPECT_EQ(world.find("Car/Body"), nullptr);
    EXPECT_EQ(world.find("Car/Body", true), body);
    EXPECT_EQ(findObjectOfType<Motor>(), nullptr);
    EXPECT_EQ(findObjectsOfType<Motor>(true).size(), 1u);

    // Body is still inactive here, so the last Motor search includes inactive objects: an empty
    // result then means gone, not merely hidden.
    unloadSceneAsync(Gameplay);
    world.frame();
    EXPECT_EQ(world.find("Car"), nullptr);
    EXPECT_EQ(findWithTag("Player"), nullptr);
    EXPECT_TRUE(findObjectsOfType<Motor>(true).empty());
    EXPECT_EQ(findGameObjectsWithTag("MainCamera").size(), 1u);
}

namespace {
// The game's scene change: the loading scene replaces everything, the target loads on top of it,
// and the loading scene goes once enough real time has passed. Runs on a kept object.
struct SceneChanger : Behaviour {
    std::vector<std::string> steps;
    // The routine is a member coroutine that uses this object after each wait, so the object has
    // to outlive the single load it starts.
    Routine change(int target, float seconds) {
        double begun = Time::unscaledTime();
        auto loading = loadSceneAsync(Loading);
        auto loadingDone = [loading] { return loading->isDone(); };
        co_await until(loadingDone);
        steps.push_back("loading shown");
        auto load = loadSceneAsync(target, LoadSceneMode::Additive);
        auto loadDone = [load] { return load->isDone(); };
        co_await until(loadDone);
        steps.push_back("target loaded");
        // Time spent loading counts towards the total: with 7 seconds asked and 0.5 already gone,
        // it waits 6.5 more.
        co_await realtime(float(seconds - (Time::unscaledTime() - begun)));
        // Comes after the target has loaded, since the only loaded scene cannot be unloaded; the
        // target then becomes the active one.
        auto unload = unloadSceneAsync(Loading);
        auto unloadDone = [unload] { return unload->isDone(); };
        co_await until(unloadDone);
        steps.push_back("loading removed");
    }
};
} // namespace

TEST_F(Scenes, ASceneChangeThroughTheLoadingSceneOnAKeptObject) {
    world.loadSceneNow(MainMenu);
    auto& manager = world.spawn("GameManager");
    dontDestroyOnLoad(manager);
    auto& changer = manager.add<SceneChanger>();
    world.time().timeScale = 0.f; // real time keeps going even when the game is stopped
    changer.startRoutine(changer.change(Gameplay, 7.f));
    // Loading shown on frame 1; the target asked for on frame 2 arrives on frame 3, seen on 4.
    world.frames(4);
    EXPECT_EQ(changer.steps, (std::vector<std::string>{"loading shown", "target loaded"}));
    EXPECT_EQ(world.find("MenuCamera"), nullptr);
    EXPECT_NE(world.find("Spinner"), nullptr);
    EXPECT_EQ(activeSceneIndex(), Loading);
    // At 60 frames a second these 420 cover the whole seven seconds; the four already run leave
    // room for the unload and for the routine to notice it.
    world.frames(7 * 60);
    EXPECT_EQ(changer.steps.size(), 3u);
    EXPECT_EQ(world.find("Spinner"), nullptr);
    EXPECT_NE(world.find("Car"), nullptr);
    EXPECT_EQ(activeSceneIndex(), Gameplay);
    EXPECT_EQ(seen, (std::vector<std::string>{"MainMenu single", "Loading single", "Gameplay additive"}));
}

namespace {
// Goes to the menu as it is switched off, as a quit button's object does.
struct MenuOnDisable : Behaviour {
    // Loads at once, in single mode, while the destruction that triggered it is still under way.
    void onDisable() override { World::current().loadSceneNow(MainMenu); }
};
} // namespace

TEST_F(Scenes, ASceneLoadedWhileAnObjectGoesTakesBothTreesWhole) {
    world.loadSceneNow(Gameplay);
    auto& quit = createObject("Quit");
    // Kept, so the menu load does not take Quit as part of the old scene; it goes only through its
    // own destroy.
    dontDestroyOnLoad(quit);
    quit.add<MenuOnDisable>();
    auto& label = createObject("Label", &quit.transform());
    label.add<Probe>("label", false);
    Ref<GameObject> quitRef(quit), labelRef(label), car(world.find("Car")), body(world.find("Car/Body"));
    ASSERT_TRUE(car && body);
    world.frame();
    probe::take();

    destroy(quit);
    world.frame();
    EXPECT_FALSE(quitRef);
    EXPECT_FALSE(labelRef);
    // Car and Body go because the nested load replaces Gameplay, while Quit and its label go
    // through the destroy that set it off.
    EXPECT_FALSE(car);
    EXPECT_FALSE(body);
    // The menu is built from inside the quit button's switch-off; the label below it still goes.
    EXPECT_EQ(probe::take(), (std::vector<std::string>{"menu.awake", "menu.onEnable", "label.onDisable",
                                                       "label.onDestroy"}));
}
