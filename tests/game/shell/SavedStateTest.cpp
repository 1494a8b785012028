/*
 * Checks the saved preferences against an in-memory store: the first-run defaults, the one-time
 * flags, the component that rewrites defaults on a negative marker, and the add that stops at the
 * int limits. The store is shared static state, so each test opens it before its first write and
 * relies on getting it empty.
 */
#include "game/shell/SavedState.h"
#include "engine/prefs/Prefs.h"
#include "game/shell/SetAllPlayerPref.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::Prefs;

TEST(SavedState, FirstRunDefaultsWriteEveryKeyInOrder) {
    Prefs::openInMemory();
    // These three start at values other than their defaults, so the checks below prove that
    // existing keys are overwritten and not just filled in when missing.
    Prefs::setInt("Currency", 5000);
    Prefs::setInt("CutScene", 2);
    Prefs::setInt("Music", 0);
    std::vector<std::pair<int, int>>
        seenByRefresh; // ("Currentlevel", "Music") when the level screen refreshes
    SavedState::writeFirstRunDefaults(
        [&] { seenByRefresh.emplace_back(Prefs::getInt("Currentlevel"), Prefs::getInt("Music")); });

    const std::pair<const char*, int> expected[] = {
        {"level", 1},     {"Currentlevel", 1}, {"Currency", 0}, {"PrivacyPolicy", 50}, {"control", 0},
        {"unlockcar", 0}, {"CutScene", 0},     {"Music", 1},    {"Sound", 1},          {"ControllerType", 1}};
    // A missing key reads as 0, so for the defaults of 0 only hasKey shows that the key was really
    // written.
    for (const auto& [key, value] : expected) {
        EXPECT_TRUE(Prefs::hasKey(key)) << key;
        EXPECT_EQ(Prefs::getInt(key), value) << key;
    }
    // The level screen refreshes after "Currentlevel" is set and before the settings are.
    ASSERT_EQ(seenByRefresh.size(), 1u);
    // The 1 is the new "Currentlevel" and the 0 is the "Music" seeded above. A refresh after the
    // settings would give (1, 1), one before the level keys (0, 0).
    EXPECT_EQ(seenByRefresh[0], std::make_pair(1, 0));
}

TEST(SavedState, FreshInstallReadsZeroForLevels) {
    Prefs::openInMemory();
    EXPECT_EQ(Prefs::getInt("level"), 0);
    EXPECT_EQ(Prefs::getInt("Currentlevel"), 0);
    EXPECT_EQ(Prefs::getString("lastSavedDate2", "1"), "1");
}

TEST(SavedState, OneTimeFlagsCountAsSeenOnlyAboveOne) {
    Prefs::openInMemory();
    // The border lies between 1 and 2. The 50 is the value that markSeen stores.
    for (const auto& [value, seen] : {std::pair{0, false}, {1, false}, {2, true}, {50, true}, {-5, false}}) {
        Prefs::setInt("GLYPE", value);
        EXPECT_EQ(SavedState::seen("GLYPE"), seen) << value;
    }
    Prefs::deleteKey("MainMenuTutorial");
    EXPECT_FALSE(SavedState::seen("MainMenuTutorial"));
    SavedState::markSeen("MainMenuTutorial");
    EXPECT_EQ(Prefs::getInt("MainMenuTutorial"), 50);
}

TEST(SetAllPlayerPref, WritesItsDefaultsOnlyWhenTheMarkerIsNegative) {
    // The empty optional leaves the marker unset, which reads as 0 and so writes nothing, like the
    // stored 0.
    for (const auto& [marker, writes] :
         {std::pair{std::optional<int>{}, false}, {0, false}, {3, false}, {-1, true}}) {
        Prefs::openInMemory();
        if (marker) Prefs::setInt("SetAllPlayerPref", *marker);
        Prefs::setInt("level", 7);
        Prefs::setInt("Currency", 900);
        TestWorld world;
        world.spawn("Prefs").add<SetAllPlayerPref>();
        world.frames(1);
        EXPECT_EQ(Prefs::getInt("level"), writes ? 1 : 7);
        EXPECT_EQ(Prefs::getInt("Currency"), writes ? 0 : 900);
        EXPECT_EQ(Prefs::hasKey("PrivacyPolicy"), writes);
        EXPECT_EQ(Prefs::getInt("PrivacyPolicy"), writes ? 50 : 0);
        EXPECT_FALSE(Prefs::hasKey("CutScene")); // not one of its keys
    }
}

// Cash near the 32-bit limit holds there: a payout never wraps a rich player into debt.
TEST(SavedState, AddingHoldsAtThe32BitLimits) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    // Sums inside the range stay exact: kMax - 50 + 20 gives kMax - 30, and kMax + kMin gives -1.
    // The last case shows that there is no floor at zero.
    const struct {
        int start, amount, after;
    } cases[] = {{kMax, 100, kMax}, {kMax - 1, 1, kMax},   {kMax - 50, 20, kMax - 30},
                 {kMin, -1, kMin},  {kMin + 5, -10, kMin}, {kMax, kMin, -1},
                 {100, -150, -50}};
    for (const auto& c : cases) {
        Prefs::openInMemory();
        Prefs::setInt("Currency", c.start);
        SavedState::addInt("Currency", c.amount);
        EXPECT_EQ(Prefs::getInt("Currency"), c.after) << c.start << " + " << c.amount;
    }
}

} // namespace
