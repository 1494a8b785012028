// The message holder and its overlay: which message shows, that one overlay is up at a time,
// and that the panel only counts as open while the player has a control to close it.
#include "game/menus/InformationPanel.h"
#include "engine/prefs/Prefs.h"
#include "game/menus/InformationDetails.h"
#include "game/shell/GameManager.h"
#include "game/shell/SceneIndex.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// Holds a world with the panel's holder alive across scenes and the overlay as a separate scene
// loaded on top. The helpers look at the loaded scenes and objects, while opened() and the message
// flags tell what the panel itself believes; the tests compare the two.
class InformationPanelTest : public ::testing::Test {
protected:
    TestWorld world;
    InformationPanel* panel = nullptr;

    InformationPanelTest() {
        engine::Prefs::openInMemory();
        // These statics carry over from earlier tests. The panel takes the Instance role only
        // while IsInitialized is false, so both must be cleared before the panel is added below.
        GameManager::IsInitialized = false;
        GameManager::Instance.reset();
        InformationPanel::Instance.reset();
        InformationDetails::Instance.reset();
        auto empty = [] {};
        // A scene's place in this table is its build index, so the order has to agree with
        // SceneIndex: MainMenu is 0 and InformationPanel is 3.
        world.setBuildTable({{"MainMenu", [] { engine::createObject("Menu"); }},
                             {"Gameplay", empty},
                             {"Loading", empty},
                             {"InformationPanel",
                              [] {
                                  auto& root = engine::createObject("InformationPanel");
                                  auto& d = root.add<InformationDetails>();
                                  d.PSuccess = &engine::createObject("Success", &root.transform());
                                  d.infinite = &engine::createObject("Infinite", &root.transform());
                                  d.notEnoughMoney = &engine::createObject("NoMoney", &root.transform());
                                  d.noInternet = &engine::createObject("NoInternet", &root.transform());
                              }},
                             {"CutScene", empty}});
        world.loadSceneNow(SceneIndex::MainMenu);
        auto& holder = engine::createObject("GameManager");
        panel = &holder.add<InformationPanel>();
        // Keeps the panel through loadSceneNow(), which the scene change test depends on.
        engine::dontDestroyOnLoad(holder);
    }

    bool overlayUp() const { return world.isSceneLoaded(SceneIndex::InformationPanel); }
    // Counts instead of asking yes or no, so that a second copy of the overlay loaded on top of
    // the first is noticed.
    int overlays() const {
        int n = 0;
        for (const auto& s : world.scenes())
            n += s.buildIndex == SceneIndex::InformationPanel && s.loaded;
        return n;
    }
    // A message counts as hidden when its object is missing, so this is also false while no
    // overlay is loaded.
    bool shown(const char* name) const {
        auto* go = world.find("InformationPanel/" + std::string(name), true);
        return go && go->activeSelf();
    }
    void close() {
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(InformationDetails::Instance);
        InformationDetails::Instance->Close();
        // Gives the unload two frames to finish before the caller looks at the scenes.
        world.frames(2);
    }
};

TEST_F(InformationPanelTest, OnlyTheCopyMadeBeforeTheGameManagerStartsKeepsTheRole) {
    EXPECT_EQ(InformationPanel::Instance.get(), panel);
    GameManager::IsInitialized = true;
    engine::createObject("LaterMenu").add<InformationPanel>();
    EXPECT_EQ(InformationPanel::Instance.get(), panel);
}

// Success is served first and its flag SuccessS is cleared; WatchV stays set behind it. Closing
// the overlay with a message still waiting brings the overlay back for that message, and the
// second close finds nothing left.
TEST_F(InformationPanelTest, TwoMessagesRaisedAtOnceShowOneAfterTheOtherInOneOverlay) {
    panel->WatchVideoSucc();
    panel->videoF();
    world.frames(2);
    EXPECT_EQ(overlays(), 1);
    EXPECT_TRUE(shown("Success"));
    EXPECT_FALSE(shown("Infinite"));
    EXPECT_FALSE(panel->SuccessS);
    EXPECT_TRUE(panel->WatchV); // waits for the next opening

    close();
    // close() has already run two frames for the unload; these two let the overlay come up again.
    world.frames(2);
    EXPECT_EQ(overlays(), 1);
    EXPECT_TRUE(shown("Infinite"));
    EXPECT_FALSE(shown("Success"));
    EXPECT_FALSE(panel->WatchV);

    close();
    world.frames(3);
    EXPECT_FALSE(overlayUp());
}

// A raised message shows the overlay without setting the open state. Closing must then leave that
// state false and not flip it to true.
TEST_F(InformationPanelTest, RaisingAMessageDoesNotCountAsOpenAndClosingAClearPanelKeepsItClear) {
    panel->WatchVideoSucc();
    world.frames(2);
    EXPECT_TRUE(overlayUp());
    EXPECT_FALSE(InformationPanel::opened());
    close();
    EXPECT_FALSE(overlayUp());
    EXPECT_FALSE(InformationPanel::opened());
}

TEST_F(InformationPanelTest, EachWayOfOpeningCountsAsOpenUntilThePlayerClosesTheOverlay) {
    struct Case {
        const char* op;
        const char* message; // null: no message of its own
    };
    const Case cases[] = {{"Open", nullptr}, {"NotEnoughMoney", "NoMoney"}, {"NoInternet", "NoInternet"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        // Looking the operations up by name lets one loop cover all three, and a name that is not
        // registered stops the test here.
        const auto* op = engine::typeInfo<InformationPanel>().findOperation(c.op);
        ASSERT_NE(op, nullptr);
        std::optional<engine::Dyn> result;
        std::string error;
        op->call(*panel, {}, result, error);
        // The second call comes before any frame has run, so the first overlay may still be on its
        // way. It must neither load another one nor switch the open state back off.
        op->call(*panel, {}, result, error); // already open: nothing more
        EXPECT_TRUE(InformationPanel::opened());
        world.frames(2);
        EXPECT_EQ(overlays(), 1);
        if (c.message) {
            EXPECT_TRUE(shown(c.message));
        }
        close();
        EXPECT_FALSE(InformationPanel::opened());
        // The same panel serves the next case, so the overlay must be gone and stay gone before
        // the loop goes on.
        world.frames(2);
        EXPECT_FALSE(overlayUp());
    }
}

TEST_F(InformationPanelTest, APanelCountedOpenGetsItsOverlayBackAfterASceneChange) {
    panel->NotEnoughMoney();
    world.frames(2);
    ASSERT_TRUE(overlayUp());
    // Loading Gameplay takes the overlay away with the old scene but leaves the open state set.
    // The surviving panel notices this and loads the overlay again within three frames.
    world.loadSceneNow(SceneIndex::Gameplay);
    EXPECT_FALSE(overlayUp());
    world.frames(3);
    EXPECT_TRUE(overlayUp());
    close();
    EXPECT_FALSE(InformationPanel::opened());
}

TEST_F(InformationPanelTest, ADoubleTapOnCloseUnloadsOnce) {
    panel->WatchVideoSucc();
    world.frames(2);
    // Clearing the log after the overlay is up means that any line found at the end comes from the
    // two Close() calls. No frame runs between them, so the second arrives while the first unload
    // is still pending.
    engine::logging::clear();
    InformationDetails::Instance->Close();
    InformationDetails::Instance->Close();
    world.frames(2);
    EXPECT_FALSE(overlayUp());
    EXPECT_TRUE(engine::logging::lines().empty());
}

} // namespace
