/*
 * Checks the end of a level: the progress and cash keys, the panels that follow a win, and what
 * the end panels pay. The fixture builds a small scene, hands its objects to the controller and
 * starts the run; a test then writes the played and the unlocked level and ends the run through
 * EnemyDied or Level3NExt. That call moves on the played level and pays the cash at once, while
 * the unlocked level and the panels follow a second and a half later. The rate-us panel, the stars
 * and the complete canvas come in that order, each held back until the one before it has gone.
 */
#include "GameplayFixture.h"

#include "engine/ui/Text.h"
#include "game/combat/GunHandle.h"
#include "game/enemies/CarCheck.h"
#include "game/gameplay/LevelCompletePanel.h"
#include "game/gameplay/LevelFailPanel.h"
#include "game/gameplay/VX_GameOverPanel.h"
#include "game/menus/InformationPanel.h"
#include "game/menus/VX_MainMenuHandler.h"

namespace {

using engine::Prefs;

// The end panels as the gameplay scene lays them out, cut down to what the level end switches.
class LevelEndTest : public GameplayTest {
protected:
    LevelCompletePanel* panel = nullptr;
    engine::Canvas* complete = nullptr;
    engine::GameObject *stars = nullptr, *starAnimation = nullptr, *rateus = nullptr, *garagePrompt = nullptr,
                       *newCar = nullptr, *buttons = nullptr, *fireButtons = nullptr;
    engine::Text *totalText = nullptr, *doubleText = nullptr;

    LevelEndTest() {
        // CarCheck keeps its state in statics, so it is reset here and again in the destructor.
        // Wingame must be true, because EnemyDied ignores the win without it.
        CarCheck::resetShared();
        CarCheck::Wingame = true;
        VX_MainMenuHandler::GarageOn = false;
        complete = &world.spawn("LevelCompleteCanvas").add<engine::Canvas>();
        // Only the canvas is disabled and its object stays active, so the tests ask enabled() here
        // and activeSelf() for the other panels.
        complete->setEnabled(false);
        gp->LevelCompleteCanvas = complete;
        auto& p = world.spawn("Panel", {}, &complete->transform());
        panel = &p.add<LevelCompletePanel>();
        totalText = &world.spawn("Total", {}, &p.transform()).add<engine::Text>();
        doubleText = &world.spawn("Double", {}, &p.transform()).add<engine::Text>();
        panel->Total_Cash = totalText;
        panel->Double_Cash = doubleText;
        stars = &world.spawn("Stars");
        stars->setActive(false);
        // The animation is a child that is itself active, so it comes up together with the hidden
        // stars; its going inactive is the sign that they are done.
        starAnimation = &world.spawn("StarAnimation", {}, &stars->transform());
        panel->Stars = stars;
        rateus = &world.spawn("Rateus");
        rateus->setActive(false);
        panel->Rateus = rateus;
        garagePrompt = &hiddenObject("GotoGarage");
        newCar = &hiddenObject("UnlockNewCar");
        gp->GotoGarage = garagePrompt;
        gp->UnlockNewCar = newCar;
        gp->UnlockNewCarParticle = &hiddenObject("Confetti");
        buttons = &hiddenObject("Buttons");
        p.add<VX_GameOverPanel>().content = buttons;
        fireButtons = &world.spawn("FireButtons");
        fireButtons->add<GunHandle>();
        // What is listed here is switched off by a win; the fire buttons also carry the GunHandle,
        // whose trigger has to be released.
        gp->offobject = {fireButtons};
        // A frame before StartGameplay lets the new components start, and one after it lets the
        // run begin.
        world.frames(1);
        gp->StartGameplay();
        world.frames(1);
        // Ad calls made during the setup are dropped, so the counts in the tests cover the level
        // end only.
        net->calls.clear();
    }
    ~LevelEndTest() override { CarCheck::resetShared(); }

    engine::GameObject& hiddenObject(const std::string& name) {
        auto& go = world.spawn(name);
        go.setActive(false);
        return go;
    }
    // Currentlevel is the level being played and level the highest one unlocked; whether a win
    // counts and what it unlocks depends on both.
    void playing(int level, int highest) {
        Prefs::setInt("Currentlevel", level);
        Prefs::setInt("level", highest);
    }
    // A rectangle can come up from a banner that exists or from one newly made, so both calls are
    // counted.
    int rectangleShows() const { return net->count("banner.show R") + net->count("createBanner R"); }
    // Plays the stars to their end, as their animation does.
    void starsEnd() {
        // Half a second of play, then the animation hides as if finished, and a further second
        // gives the level end time to notice and move on.
        world.advance(0.5);
        starAnimation->setActive(false);
        world.advance(1.0);
    }
};

// Mind the order of the expected values: levelAfter is the unlocked level and currentAfter the one
// played next. The flags after them say which panels must show.
struct WinCase {
    const char* name;
    int level, highest;
    bool escapeLevel; // won through Level3NExt
    int levelAfter, currentAfter;
    bool rateUs, stars, garagePrompt, rectangle, newCar;
};
void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }

class Wins : public LevelEndTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(Wins, AdvanceProgressPayAndPlayThePanelsInOrder) {
    const auto& c = GetParam();
    playing(c.level, c.highest);
    Prefs::setInt("Currency", 100);
    // The trigger is held down when the win comes, so that its release can be seen below.
    GunHandle::Instance->IsFirePress();
    if (c.escapeLevel)
        gp->Level3NExt();
    else
        gp->EnemyDied();
    // Checked with no time passed: the played level and the cash change inside the call. With 100
    // in hand the win makes 5100.
    EXPECT_EQ(Prefs::getInt("Currentlevel"), c.currentAfter);
    EXPECT_EQ(Prefs::getInt("Currency"), 5100) << "a win without a helicopter bonus pays 5000";
    EXPECT_EQ(totalText->text, "5,000");
    // The doubled sum is only shown here; the Currency above holds the single payment.
    EXPECT_EQ(doubleText->text, "10,000");
    EXPECT_FALSE(fireButtons->activeSelf());
    EXPECT_FALSE(GunHandle::Instance->fire) << "the fire buttons are let go";

    world.advance(1.4);
    EXPECT_FALSE(rateus->activeSelf() || stars->activeSelf()) << "nothing before a second and a half";
    // Total 1.6 s, just past the second and a half after which the unlocked level and the panels
    // change.
    world.advance(0.2);
    EXPECT_EQ(Prefs::getInt("level"), c.levelAfter);
    EXPECT_FALSE(gp->gameplayCanvas->enabled());
    EXPECT_TRUE(gp->DestAllObj);
    EXPECT_EQ(rateus->activeSelf(), c.rateUs);
    // When the rate-us panel shows, the stars must wait even though the case expects them later.
    EXPECT_EQ(stars->activeSelf(), c.stars && !c.rateUs);
    EXPECT_EQ(garagePrompt->activeSelf(), c.garagePrompt);
    EXPECT_TRUE(engine::Analytics::sent().back() == "level_complete" + std::to_string(c.level));

    if (c.rateUs) {
        EXPECT_FALSE(complete->enabled()) << "the rate-us panel comes first";
        // The rate-us panel has no time limit: two more seconds change nothing, and only hiding it
        // lets the stars come.
        world.advance(2);
        EXPECT_FALSE(complete->enabled());
        rateus->setActive(false);
        world.frames(2);
        EXPECT_TRUE(stars->activeSelf()) << "then the stars";
    }
    if (c.stars) {
        world.advance(1);
        EXPECT_FALSE(complete->enabled()) << "the stars play first";
        starsEnd();
    }
    // The new car panel takes the place of the complete canvas, though LevelComplete is set in
    // both cases.
    EXPECT_EQ(complete->enabled(), !c.newCar);
    EXPECT_TRUE(gp->LevelComplete);
    EXPECT_EQ(rectangleShows() > 0, c.rectangle);
    EXPECT_EQ(newCar->activeSelf(), c.newCar);
    EXPECT_EQ(VX_MainMenuHandler::GarageOn, c.newCar);
    if (c.newCar) {
        EXPECT_EQ(Prefs::getInt("unlockcar"), 1);
        // A search anchored at position 0 is a starts-with test: the last ad call recorded must be
        // a hide.
        EXPECT_EQ(net->calls.back().rfind("banner.hide", 0), 0u) << "every ad hidden for the new car";
        // The panel is closed as the player would close it, and the level end then goes on to its
        // last steps.
        newCar->setActive(false);
    }
    world.advance(1);
    EXPECT_TRUE(handler().gameOver) << "the car stops at the end";
    EXPECT_TRUE(buttons->activeSelf()) << "and the panel's buttons come up";
}

// OlderLevel replays 3 with 7 unlocked: the next level is 4 and the unlocked one stays 7. Level60
// moves on to 61 while the unlocked level is held at 60. Level 5 is won through Level3NExt, plays
// no stars and brings the new car; levels 2 and 10 show no rectangle.
INSTANTIATE_TEST_SUITE_P(
    Levels, Wins,
    ::testing::Values(WinCase{"Level1", 1, 1, false, 2, 2, false, true, false, true, false},
                      WinCase{"OlderLevel", 3, 7, false, 7, 4, false, true, false, true, false},
                      WinCase{"Level2NoRectangle", 2, 2, false, 3, 3, false, true, false, false, false},
                      WinCase{"Level4RateUs", 4, 4, false, 5, 5, true, true, false, true, false},
                      WinCase{"Level5NewCar", 5, 5, true, 6, 6, false, false, false, true, true},
                      WinCase{"Level10GaragePrompt", 10, 10, false, 11, 11, false, true, true, false, false},
                      WinCase{"Level60", 60, 60, false, 60, 61, false, true, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct IgnoredWin {
    const char* name;
    int level, highest, infinite;
    bool director;
};
void PrintTo(const IgnoredWin& c, std::ostream* os) { *os << c.name; }
class IgnoredWins : public LevelEndTest, public ::testing::WithParamInterface<IgnoredWin> {};

TEST_P(IgnoredWins, EnemyDiedDoesNothing) {
    const auto& c = GetParam();
    playing(c.level, c.highest);
    Prefs::setInt("Infinite", c.infinite);
    // Overrides the true set by the fixture, so it has to come after the constructor and before
    // EnemyDied.
    CarCheck::Wingame = c.director;
    gp->EnemyDied();
    // Twice the usual delay, so a win that was only late would show up as well.
    world.advance(3);
    EXPECT_EQ(Prefs::getInt("Currentlevel"), c.level);
    EXPECT_EQ(Prefs::getInt("level"), c.highest);
    EXPECT_EQ(Prefs::getInt("Currency"), 0);
    EXPECT_FALSE(stars->activeSelf());
}

// Each case breaks one condition and keeps the other two: the level is not above the unlocked one,
// infinity mode is off, and the director has declared the win.
INSTANTIATE_TEST_SUITE_P(Cases, IgnoredWins,
                         ::testing::Values(IgnoredWin{"AheadOfTheUnlockedLevel", 5, 4, 0, true},
                                           IgnoredWin{"InfinityMode", 3, 3, 1, true},
                                           IgnoredWin{"DirectorHasNotWon", 3, 3, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelEndTest, TheEscapeLevelWinsWhateverTheProgressAndUnlocksTheNextCarOnce) {
    // Level 5 with only 3 unlocked is a win EnemyDied would ignore; Level3NExt does not make that
    // check and moves on to 6.
    playing(5, 3);
    gp->Level3NExt();
    EXPECT_EQ(Prefs::getInt("Currentlevel"), 6);
    EXPECT_EQ(Prefs::getInt("level"), 3);
    EXPECT_EQ(gp->selectedCarIndex, 0) << "the test car list has no second car";
    EXPECT_EQ(Prefs::getInt("SelectedPlayerCarIndex"), 0);
}

TEST_F(LevelEndTest, TheLevelEndWaitsForAnOpenMessage) {
    auto& holder = world.spawn("InformationPanel").add<InformationPanel>();
    holder.IsOpened = true;
    playing(1, 1);
    gp->EnemyDied();
    // Three seconds is well past the normal delay, so only the open message can be holding the
    // stars back.
    world.advance(3);
    EXPECT_FALSE(stars->activeSelf());
    holder.IsOpened = false;
    // Two frames are enough once the message is closed: the delay is not started over.
    world.frames(2);
    EXPECT_TRUE(stars->activeSelf());
}

TEST_F(LevelEndTest, DoubleCashPaysTheLevelCashOnceMoreAfterTheVideo) {
    playing(1, 1);
    gp->EnemyDied();
    auto& before = world.spawn("Before");
    auto& after = hiddenObject("After");
    panel->BeforeReward = &before;
    panel->AfterReward = &after;
    // Called directly in place of a watched video. The win has already paid 5000, so the second
    // payment makes 10000.
    panel->DoubleCashafterReward();
    EXPECT_EQ(Prefs::getInt("Currency"), 10000);
    EXPECT_FALSE(before.activeSelf());
    EXPECT_TRUE(after.activeSelf());
}

TEST_F(LevelEndTest, DoubleCashAndSkipLevelAskForTheirRewardedVideos) {
    Prefs::setInt("Currentlevel", 3);
    panel->DoubCashInCurrency();
    EXPECT_EQ(AdsManager::Instance().rewardType, RewardType::DoubleCash);
    Prefs::setInt("Currentlevel", 4);
    world.spawn("FailPanel").add<LevelFailPanel>().NextLevel1();
    EXPECT_EQ(AdsManager::Instance().rewardType, RewardType::Skip);
}

TEST_F(LevelEndTest, TheFailPanelPaysTwiceTheSavedBonusAndPausesTheSound) {
    auto& fail = world.spawn("LevelFailPanel").add<LevelFailPanel>();
    auto& current = world.spawn("Current").add<engine::Text>();
    auto& next = world.spawn("Next").add<engine::Text>();
    auto& cash = world.spawn("Cash").add<engine::Text>();
    fail.Current_Level = &current, fail.Next_Level = &next, fail.Total_Cash = &cash;
    Prefs::setInt("Currentlevel", 7);
    fail.DisplayLevel();
    // DisplayLevel updates the level texts and pauses the sound even when there is no bonus to
    // pay.
    EXPECT_EQ(Prefs::getInt("Currency"), 0) << "nothing unless bonus cash was saved";
    EXPECT_EQ(current.text, "7");
    EXPECT_EQ(next.text, "8");
    EXPECT_TRUE(engine::AudioListener::pause());
    fail.SaveFreeCash(1250.7f);
    // With an argument SaveFreeCash stores the bonus; without one it reads it back, fraction
    // included.
    EXPECT_FLOAT_EQ(fail.SaveFreeCash(), 1250.7f);
    fail.DisplayLevel();
    // The fraction is cut before doubling: 1250.7 becomes 1250 and pays 2500, where doubling first
    // would give 2501.
    EXPECT_EQ(fail.totalcash, 2500);
    EXPECT_EQ(cash.text, "2,500");
    EXPECT_EQ(Prefs::getInt("Currency"), 2500);
}

} // namespace
