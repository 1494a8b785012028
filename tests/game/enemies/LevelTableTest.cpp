/*
 * Checks how a director gets its level row from the JSON table: which files it refuses, which row
 * it plays for a level number out of range, and what the shipped table must satisfy. Most tests
 * write a table into a temporary asset folder, then make a director that loads it and start the
 * level. The resource cache, log, shared director state and list of sent enemies outlive a
 * director, so loops reset them before the next case. The last test runs a refusal through the
 * real scene change back to the menu.
 */
#include "EnemiesFixture.h"

#include <filesystem>
#include <fstream>

using engine::Prefs;

namespace {

class LevelTableTest : public EnemiesTest {
protected:
    TempDir assets;
    LevelTableTest() {
        std::filesystem::create_directories(assets.path() / "VX_Assets");
        // Cleared before the root moves, so a table loaded by an earlier test is not handed out in
        // place of this folder's file.
        engine::Resources::clear();
        engine::Resources::setRoot(assets.path());
    }
    void writeTable(const std::string& text) {
        // Opening the stream this way truncates the file, so each call replaces the whole table.
        std::ofstream(assets.path() / "VX_Assets" / "LevelsInformation.json") << text;
    }
    // A director that reads the file, as the gameplay scene's does.
    CarCheck& directorFromFile() {
        auto& d = makeDirector(row(0), false);
        // makeDirector() supplies a row of its own. Emptying the list and calling awake() again
        // makes the director read the file instead.
        d.LevelsInformation.clear();
        d.awake();
        world.frames(1);
        return d;
    }
    // Both fragments must stand in the same log line, so a file name in one message and a row in
    // another do not count.
    bool logHas(const std::string& a, const std::string& b = "") {
        for (const auto& line : engine::logging::lines())
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
        return false;
    }
};

TEST_F(LevelTableTest, AnUnusableTableOrRowRefusesTheLevelWithALineNamingTheFileAndTheRow) {
    struct Case {
        const char* name;
        const char* file; // null: no file
        const char* logged;
        const char* alsoLogged;
    };
    // Rows are counted from one in the log: the bad "two" sits in the second entry and is reported
    // as row 2, the -1 in the first as row 1.
    const Case cases[] = {
        {"missing", nullptr, "LevelsInformation.json", "missing"},
        {"not JSON", "{\"LevelsInformation\": [", "LevelsInformation.json", "malformed"},
        {"row of the wrong shape",
         R"({"LevelsInformation": [{"SimpleEnemycarNo": 1}, {"BikeEnemyNo": "two"}]})",
         "LevelsInformation.json", "row 2"},
        {"negative count", R"({"LevelsInformation": [{"SimpleEnemycarNo": 2, "BikeEnemyNo": -1}]})",
         "LevelsInformation.json: row 1", "BikeEnemyNo -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed on each pass, so the case without a file cannot find one left behind.
        std::filesystem::remove(assets.path() / "VX_Assets" / "LevelsInformation.json");
        if (c.file) writeTable(c.file);
        engine::Resources::clear();
        engine::logging::clear();
        // Resets the static flags, so the later check that the level is not won cannot see a value
        // from the previous case.
        CarCheck::resetShared();
        sent.clear();
        auto& d = directorFromFile();
        EXPECT_TRUE(d.refused());
        EXPECT_TRUE(logHas(c.logged, c.alsoLogged));
        levelStarts();
        EXPECT_TRUE(sent.empty());
        EXPECT_FALSE(CarCheck::Wingame); // refused is not won
        engine::destroy(d.gameObject());
        // The frame lets the destruction finish, so the next pass starts without the old director.
        world.frames(1);
    }
}

TEST_F(LevelTableTest, ALevelOutsideTheTablePlaysTheNearestRowAndKeepsTheKey) {
    writeTable(R"({"LevelsInformation": [{"SimpleEnemycarNo": 1}, {"BikeEnemyNo": 1}]})");
    // Levels count from one and the table has two rows: level 3 falls back to the second, whose
    // first enemy is a bike, and level 0 to the first, which sends a simple car.
    for (const auto& [level, first] : {std::pair{3, "Bike"}, std::pair{0, "Simple"}}) {
        Prefs::setInt(SavedState::Currentlevel, level);
        engine::logging::clear();
        CarCheck::resetShared();
        sent.clear();
        auto& d = directorFromFile();
        EXPECT_FALSE(d.refused());
        levelStarts();
        EXPECT_EQ(sent, std::vector<std::string>{first});
        EXPECT_TRUE(logHas("level " + std::to_string(level) + " is not in the table"));
        // The fallback is for this play only; the stored level number must not be rewritten to fit
        // the table.
        EXPECT_EQ(Prefs::getInt(SavedState::Currentlevel), level);
        engine::destroy(d.gameObject());
        world.frames(1);
    }
}

TEST(ShippedLevelTable, SixtyRowsThatStartGentleAndLeaveRoomForTheOncomingBoss) {
    engine::Resources::clear();
    engine::Resources::setRoot(HG_SOURCE_DIR "/assets");
    const LevelTable* table = LevelTable::load();
    ASSERT_NE(table, nullptr);
    const auto& rows = table->LevelsInformation;
    ASSERT_EQ(rows.size(), 60u);
    // Counts cars, not dispatches: a double entry puts two on the road, so one simple and one
    // double make 3.
    auto cars = [](const LevelsInfo& r) {
        return r.SimpleEnemycarNo + r.BossCarNo + r.DeathEnemyCarNo + r.BikeEnemyNo +
               2 * (r.DoubleSimpleEnemyCarNo + r.DoubleDeathEnemyCarNo + r.BikeDualEnemy);
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(rows[i].negativeCount(), "");
        EXPECT_GT(cars(rows[i]), 0); // every level has a car line to play
        // The flag must agree with the counts: it is true exactly when ships and helicopters
        // together exceed zero.
        EXPECT_EQ(rows[i].JahzOrHeli, rows[i].jahaz + rows[i].Heli > 0);
    }
    EXPECT_LE(cars(rows[0]), 2);
    EXPECT_TRUE(rows[4].JahzOrHeli); // the helicopter-escape level
    // These are level numbers from one, so level 2 is read from index 1.
    for (int level : {2, 9, 15, 21, 27})
        EXPECT_LE(cars(rows[size_t(level - 1)]), 2)
            << "level " << level << " shares the road with the oncoming boss";
    // Only levels 10, 30 and 60 are compared, so the table may dip between them.
    EXPECT_GT(cars(rows[59]), cars(rows[29]));
    EXPECT_GT(cars(rows[29]), cars(rows[9]));
}

} // namespace

#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/shell/GameManager.h"
#include "game/shell/SceneIndex.h"

namespace {

TEST_F(LevelTableTest, ARefusedLevelGoesBackToTheMenuOnceTheLoadingSceneIsGone) {
    writeTable(R"({"LevelsInformation": [{"SimpleEnemycarNo": -2}]})");
    // Each scene gets an empty builder first, so the manager can enter any of the five; gameplay
    // is then given a real one.
    std::vector<engine::SceneInfo> table(5);
    for (auto& scene : table)
        scene.build = [] {};
    table[SceneIndex::Gameplay].build = [] {
        engine::createObject("VX_GamePlayHandler").add<VX_GamePlayHandler>();
        // The director is created by the scene change itself, so it reads the bad table while the
        // manager is still loading.
        engine::createObject("CarCheck").add<CarCheck>();
    };
    world.setBuildTable(table);
    auto& manager = world.spawn("GameManager").add<GameManager>();
    world.frames(1);
    manager.LoadScene(SceneIndex::Gameplay, 7.f);
    world.advance(3.0);
    ASSERT_TRUE(CarCheck::Instance);
    EXPECT_TRUE(CarCheck::Instance->refused());
    // Three seconds in, the refusal has happened but the target is unchanged; the request for the
    // menu has to wait for the running change to end.
    EXPECT_EQ(manager.sceneToLoadIndex, SceneIndex::Gameplay); // not while the loading scene is up
    world.advance(8.0);
    // The level's load ended, and the director asked for the menu: a new change is under way.
    EXPECT_TRUE(manager.loading());
    EXPECT_EQ(manager.sceneToLoadIndex, SceneIndex::MainMenu);
}

} // namespace
