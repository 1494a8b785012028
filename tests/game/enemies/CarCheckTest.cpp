#include "EnemiesFixture.h"

using engine::Prefs;

namespace {

// One level played through: the row, what dies in which order, and what a player sees.
struct CascadeCase {
    const char* name;
    LevelsInfo row;
    bool infinity;
    // Each step after the start: 'c' a car-line enemy (or a pair) destroyed, 'a' a ship or helicopter.
    std::string deaths;
    std::vector<std::string> sent;
    std::vector<std::string> carLabels; // after the start, then after each car-line step
    int totalCars;
    bool won;
};
void PrintTo(const CascadeCase& c, std::ostream* os) { *os << c.name; }

class Cascade : public EnemiesTest, public ::testing::WithParamInterface<CascadeCase> {};

TEST_P(Cascade, SendsTheRowInOrderOneLineAtATime) {
    const CascadeCase& c = GetParam();
    if (c.infinity) Prefs::setInt(SavedState::Infinite, 1);
    makeDirector(c.row);
    EXPECT_EQ(CarCheck::TotalCars, c.totalCars);
    EXPECT_EQ(carTarget->text, std::to_string(c.totalCars));
    levelStarts();
    std::vector<std::string> labels{carKilled->text};
    for (char step : c.deaths) {
        if (step == 'c') {
            carKilledAndNextAsked();
            labels.push_back(carKilled->text);
        } else {
            airKilledAndNextAsked();
        }
    }
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(labels, c.carLabels);
    EXPECT_EQ(CarCheck::Wingame, c.won);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Cascade,
    ::testing::Values(
        // Two singles, a boss and a pair: the pair counts two, and the label counts the car on the road
        // right after the start (the helicopter request recomputes it).
        CascadeCase{"SinglesBossPair",
                    row(2, 1, 0, 0, 1),
                    false,
                    "cccc",
                    {"Simple", "Simple", "Boss", "SimplePair"},
                    {"1", "1", "2", "3", "5"},
                    5,
                    true},
        // Every kind once: singles before pairs, kinds in the director's order.
        CascadeCase{"EveryKind",
                    row(1, 1, 1, 1, 1, 1, 1),
                    false,
                    "ccccccc",
                    {"Simple", "Boss", "Death", "Bike", "SimplePair", "DeathPair", "BikePair"},
                    {"1", "1", "2", "3", "4", "6", "8", "10"},
                    10,
                    true},
        // Nothing on the car line: it finishes at the first request, and the level is won at once.
        CascadeCase{"Empty", row(0), false, "", {}, {"0"}, 0, true},
        // The ship line comes before the helicopters; the car line is already done.
        CascadeCase{"ShipThenTwoHelicopters",
                    withAir(row(0), 1, 2),
                    false,
                    "aaa",
                    {"Ship", "Heli", "Heli"},
                    {"0"},
                    0,
                    true},
        // Infinity: the row, then one more single car at every request, never won.
        CascadeCase{"InfinityAfterTheRow",
                    row(1, 0, 1),
                    true,
                    "ccc",
                    {"Simple", "Death", "Simple", "Simple"},
                    {"1", "1", "2", "2"},
                    2,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemiesTest, TargetGroupsShowWhatTheLevelSendsWithOneIcon) {
    struct Case {
        LevelsInfo row;
        bool carGroup, heliGroup, shipIcon, heliIcon;
        const char* heliTarget;
    };
    const Case cases[] = {
        {withAir(row(1), 1, 2), true, true, true, false, "3"},
        {withAir(row(1), 0, 2), true, true, false, true, "2"},
        {row(0), false, false, true, true, "0"},
    };
    for (const Case& c : cases) {
        makeDirector(c.row);
        EXPECT_EQ(carUi->activeSelf(), c.carGroup);
        EXPECT_EQ(heliUi->activeSelf(), c.heliGroup);
        EXPECT_EQ(shipIcon->activeSelf(), c.shipIcon);
        EXPECT_EQ(heliIcon->activeSelf(), c.heliIcon);
        EXPECT_EQ(heliTarget->text, c.heliTarget);
        EXPECT_EQ(CarCheck::Jahazandheli, c.row.JahzOrHeli);
        engine::destroy(director->gameObject());
        world.frames(1);
    }
}

TEST_F(EnemiesTest, SingleSimpleCarsAlternateTheirSideStartingLeft) {
    makeDirector(row(3));
    levelStarts();
    carKilledAndNextAsked();
    carKilledAndNextAsked();
    EXPECT_EQ(sideOfEachSimpleCar(), (std::vector<bool>{true, false, true}));
}

TEST_F(EnemiesTest, ARequestWhileTheLineIsTakenChangesNothingWhileSimpleCarsOrDeathPairsRemain) {
    for (const LevelsInfo& r : {row(2), row(0, 0, 0, 0, 0, 2)}) {
        makeDirector(r);
        levelStarts();
        const int simple = CarCheck::TempSimpleEnemycarNo, deathPairs = CarCheck::TempDoubleDeathEnemyCarNo;
        const size_t before = sent.size();
        EXPECT_FALSE(director->GenerateEnemy());
        EXPECT_EQ(sent.size(), before);
        EXPECT_EQ(CarCheck::TempSimpleEnemycarNo, simple);
        EXPECT_EQ(CarCheck::TempDoubleDeathEnemyCarNo, deathPairs);
        EXPECT_FALSE(CarCheck::CheckCarEnemy);
        engine::destroy(director->gameObject());
        world.frames(1);
        CarCheck::resetShared();
    }
}

TEST_F(EnemiesTest, ARequestWhileTheLineIsTakenFinishesItWithBossesUnsentOrSendsAnotherCarInInfinity) {
    makeDirector(row(0, 2));
    levelStarts();
    ASSERT_EQ(sent, std::vector<std::string>{"Boss"});
    director->GenerateEnemy(); // the first boss is still on the road: the line ends, and so the level
    EXPECT_TRUE(CarCheck::Wingame);
    EXPECT_EQ(sent.size(), 1u);

    engine::destroy(director->gameObject());
    world.frames(1);
    Prefs::setInt(SavedState::Infinite, 1);
    sent.clear();
    makeDirector(row(0, 2));
    levelStarts();
    director->GenerateEnemy();
    EXPECT_EQ(sent, (std::vector<std::string>{"Boss", "Simple"}));
    EXPECT_FALSE(CarCheck::CheckCarEnemy);
}

TEST_F(EnemiesTest, TheWinResetsTheCountersForTheRowJustWon) {
    makeDirector(withAir(row(0, 0, 0, 0, 1), 0, 1));
    levelStarts();
    ASSERT_TRUE(CarCheck::doublecarscheck);
    carKilledAndNextAsked();
    EXPECT_FALSE(CarCheck::Wingame); // the helicopter is still up
    airKilledAndNextAsked();
    EXPECT_TRUE(CarCheck::Wingame);
    EXPECT_FALSE(CarCheck::doublecarscheck);
    EXPECT_FALSE(CarCheck::Jahazandheli);
    EXPECT_TRUE(CarCheck::PreviousCar);
    EXPECT_EQ(CarCheck::TempDoubleSimpleEnemyCarNo, 1);
    EXPECT_EQ(CarCheck::TotalCars, 2);
    EXPECT_EQ(CarCheck::totalHeli, 1);
}

TEST_F(EnemiesTest, TheSharedStateIsInTheDirectorsFields) {
    makeDirector(row(1));
    levelStarts();
    const engine::TypeInfo& t = director->typeInfo();
    for (const char* name :
         {"TempSimpleEnemycarNo", "PreviousCar", "doublecarscheck", "KilledCars", "Instance"})
        ASSERT_NE(t.findField(name), nullptr) << name;
    const auto* previous = t.findField("PreviousCar");
    EXPECT_FALSE(previous->get(static_cast<const engine::Component*>(director)).asBool());
    const auto* ordinal = t.findField("TempSimpleEnemycarNo");
    EXPECT_EQ(ordinal->get(static_cast<const engine::Component*>(director)).asInt(), 2);
}

} // namespace
