/*
 * Checks what a granted ad reward changes for a given reward type and scene number. The tests go
 * through pay(), which loads the scene, fills it with small receivers, sets the type on the shared
 * AdsManager and calls GiveRewards(). The outcome is read back from Prefs, from the static call
 * log and from the active flags of objects looked up by name. One test skips the receivers on
 * purpose and calls GiveRewards() on bare scenes.
 */
#include "AdsFixture.h"

namespace {

using engine::Prefs;

// Stand-ins with the type names, operations and object fields the reward dispatch uses.
struct Calls {
    // Static because the receivers live in the world and the tests keep no pointer to them.
    // Comparing the whole vector checks the order and the number of calls as well as the names.
    static inline std::vector<std::string> made;
};
struct LevelCompletePanel : engine::Behaviour {
    void DoubleCashafterReward() { Calls::made.push_back("DoubleCashafterReward"); }
    // The string is the name under which the operation is registered, so it has to stay equal to
    // the one the dispatch sends, whatever the C++ method is called.
    static void describe(engine::Operations<LevelCompletePanel>& ops) {
        ops.operation("DoubleCashafterReward", &LevelCompletePanel::DoubleCashafterReward);
    }
};
struct VX_GamePlayHandler : engine::Behaviour {
    void NextLevel() { Calls::made.push_back("NextLevel"); }
    static void describe(engine::Operations<VX_GamePlayHandler>& ops) {
        ops.operation("NextLevel", &VX_GamePlayHandler::NextLevel);
    }
};
struct InformationPanel : engine::Behaviour {
    void WatchVideoSucc() { Calls::made.push_back("WatchVideoSucc"); }
    static void describe(engine::Operations<InformationPanel>& ops) {
        ops.operation("WatchVideoSucc", &InformationPanel::WatchVideoSucc);
    }
};
struct VX_MainMenuHandler : engine::Behaviour {
    engine::Ref<engine::GameObject> DailyReward, infiniteBtn, WatchVideo;
    static void describe(engine::Operations<VX_MainMenuHandler>& ops) {
        ops.field("DailyReward", &VX_MainMenuHandler::DailyReward)
            .field("infiniteBtn", &VX_MainMenuHandler::infiniteBtn)
            .field("WatchVideo", &VX_MainMenuHandler::WatchVideo);
    }
};
struct InfinityDoubleReward : engine::Behaviour {
    engine::Ref<engine::GameObject> Button, Cash1, Cash2;
    static void describe(engine::Operations<InfinityDoubleReward>& ops) {
        ops.field("Button", &InfinityDoubleReward::Button)
            .field("Cash1", &InfinityDoubleReward::Cash1)
            .field("Cash2", &InfinityDoubleReward::Cash2);
    }
};

class RewardsTest : public AdsTest {
protected:
    engine::GameObject* objectAt(const char* name, bool active) {
        auto& go = world.spawn(name);
        go.setActive(active);
        return &go;
    }
    // Both scenes' receivers, in whichever scene is active.
    void populate() {
        // Emptied on each filling, so after several pay() calls in one test the log holds just
        // what the latest one caused.
        Calls::made.clear();
        world.spawn("LevelCompletePanel").add<LevelCompletePanel>();
        world.spawn("VX_GamePlayHandler").add<VX_GamePlayHandler>();
        world.spawn("InformationPanel").add<InformationPanel>();
        auto& menu = world.spawn("VX_MainMenuHandler").add<VX_MainMenuHandler>();
        // The objects start in the state opposite to the one the reward should leave: DailyReward
        // goes from off to on, WatchVideo from on to off. A dispatch that touches nothing
        // therefore fails the checks.
        menu.DailyReward = objectAt("DailyReward", false);
        menu.infiniteBtn = objectAt("infiniteBtn", false);
        menu.WatchVideo = objectAt("WatchVideo", true);
        auto& inf = world.spawn("InfinityDoubleReward").add<InfinityDoubleReward>();
        inf.Button = objectAt("Button", true);
        inf.Cash1 = objectAt("Cash1", false);
        inf.Cash2 = objectAt("Cash2", true);
    }
    // The result is used without a null check, so populate() must have spawned the name before.
    // Switched-off objects have to be found too, because several checks expect false.
    bool active(const char* name) { return engine::World::current().find(name, true)->activeSelf(); }
    // The scene is loaded before the receivers are spawned, so they belong to the scene in which
    // the reward is then given.
    void pay(RewardType type, int scene) {
        world.loadSceneNow(scene);
        populate();
        auto& ads = AdsManager::Instance();
        ads.rewardType = type;
        ads.GiveRewards();
    }
};

struct CashCase {
    RewardType type;
    int scene;
    int currencyAfter; // from 1000, with "InfinityRupees" 250
};

class RewardCash : public RewardsTest, public ::testing::WithParamInterface<CashCase> {};

// FreeCash in scene 0 adds 2000 to the 1000 and DailyReward adds 3000. infinityCash in scene 1
// adds the 250 earned, giving 1250. The remaining rows must leave 1000 untouched.
TEST_P(RewardCash, PaysOnlyInItsOwnScene) {
    const auto& c = GetParam();
    Prefs::setInt("Currency", 1000);
    Prefs::setInt("InfinityRupees", 250);
    pay(c.type, c.scene);
    EXPECT_EQ(Prefs::getInt("Currency"), c.currencyAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Dispatch, RewardCash,
    ::testing::Values(CashCase{RewardType::FreeCash, 0, 3000}, CashCase{RewardType::FreeCash, 1, 1000},
                      CashCase{RewardType::DailyReward, 0, 4000}, CashCase{RewardType::DailyReward, 1, 1000},
                      CashCase{RewardType::infinityCash, 1, 1250},
                      CashCase{RewardType::infinityCash, 0, 1000}, CashCase{RewardType::DoubleCash, 0, 1000},
                      CashCase{RewardType::Infinite, 1, 1000}),
    [](const auto& info) {
        // Test names must be unique, and they are as long as no type and scene pair appears twice
        // in the table.
        return "Type" + std::to_string(int(info.param.type)) + "_Scene" + std::to_string(info.param.scene);
    });

TEST_F(RewardsTest, MenuRewardsSwitchTheMenuObjects) {
    pay(RewardType::DailyReward, 0);
    EXPECT_TRUE(active("DailyReward"));

    pay(RewardType::Infinite, 0);
    EXPECT_EQ(Prefs::getInt("Infinite"), 1);
    EXPECT_EQ(Calls::made, std::vector<std::string>{"WatchVideoSucc"});
    EXPECT_TRUE(active("infiniteBtn"));
    EXPECT_FALSE(active("WatchVideo"));
}

// With nothing earned the sum stays 500 + 0, yet InfinityDisable must still fall from 1 to 0 and
// the three objects must still switch.
TEST_F(RewardsTest, InfinityCashSwitchesThePanelEvenWithNothingEarned) {
    Prefs::setInt("Currency", 500);
    Prefs::setInt("InfinityRupees", 0);
    Prefs::setInt("InfinityDisable", 1);
    pay(RewardType::infinityCash, 1);
    EXPECT_EQ(Prefs::getInt("Currency"), 500);
    EXPECT_EQ(Prefs::getInt("InfinityDisable"), 0);
    EXPECT_FALSE(active("Button"));
    EXPECT_TRUE(active("Cash1"));
    EXPECT_FALSE(active("Cash2"));
}

TEST_F(RewardsTest, DoubleCashAsksTheLevelCompletePanel) {
    pay(RewardType::DoubleCash, 1);
    EXPECT_EQ(Calls::made, std::vector<std::string>{"DoubleCashafterReward"});
}

TEST_F(RewardsTest, SkipRaisesTheHighestLevelBelowSixtyAndAlwaysReloads) {
    struct Case {
        int level, current, levelAfter, currentAfter;
    };
    // The current level jumps to the raised one instead of gaining one itself: 8 and 5 become 9
    // and 9. From 60 on neither value moves, so 61 and 3 stay as they are, but NextLevel is still
    // called.
    for (const auto& c : {Case{8, 5, 9, 9}, Case{59, 59, 60, 60}, Case{60, 60, 60, 60}, Case{0, 0, 1, 1},
                          Case{61, 3, 61, 3}}) {
        Prefs::setInt("level", c.level);
        Prefs::setInt("Currentlevel", c.current);
        pay(RewardType::Skip, 1);
        EXPECT_EQ(Prefs::getInt("level"), c.levelAfter) << c.level;
        EXPECT_EQ(Prefs::getInt("Currentlevel"), c.currentAfter) << c.level;
        EXPECT_EQ(Calls::made, std::vector<std::string>{"NextLevel"});
    }
    // In scene 0 a skip neither raises the level nor calls NextLevel.
    Prefs::setInt("level", 8);
    pay(RewardType::Skip, 0);
    EXPECT_EQ(Prefs::getInt("level"), 8);
    EXPECT_TRUE(Calls::made.empty());
}

// populate() is left out, so the lookups find no receiver and GiveRewards() has to return without
// crashing. The Infinite flag is still saved, since that does not depend on a receiver.
TEST_F(RewardsTest, MissingReceiversMeanNothingHappens) {
    world.loadSceneNow(1);
    auto& ads = AdsManager::Instance();
    for (auto t : {RewardType::DoubleCash, RewardType::Skip, RewardType::infinityCash}) {
        ads.rewardType = t;
        ads.GiveRewards();
    }
    world.loadSceneNow(0);
    for (auto t : {RewardType::DailyReward, RewardType::Infinite}) {
        ads.rewardType = t;
        ads.GiveRewards();
    }
    EXPECT_EQ(Prefs::getInt("Infinite"), 1);
}

} // namespace
