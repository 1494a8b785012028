// The daily reward's once-a-day button and the claim the panel stores.
#include "game/rewards/DailyRewardTimer.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/rewards/DailyTimeMaster.h"
#include "game/rewards/DateTicks.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(DailyRewardTimer, TheButtonOpensADayAfterTheLastClaimAndCountsDownUntilThen) {
    TestWorld world;
    // In-memory prefs start with no "lastSavedDate2", which is what makes the first check below a
    // never-claimed one.
    engine::Prefs::openInMemory();
    world.spawn("DailyTimeMaster").add<DailyTimeMaster>();
    auto& go = world.spawn("DailyRewardButton");
    auto& button = go.add<engine::Button>();
    auto& text = world.spawn("Text", {}, &go.transform()).add<engine::Text>();
    auto& timer = go.add<DailyRewardTimer>();
    timer.button = &button;
    timer.caption = &text;
    auto& panel = world.spawn("DailyRewardPanel");
    // Hidden before the claim component is added, so no claim is stored until the panel is shown
    // further down.
    panel.setActive(false);
    panel.add<DailyRewardClaim>();

    // Never claimed: open.
    world.frames(1);
    EXPECT_TRUE(button.interactable());
    EXPECT_EQ(text.text, "DAILY REWARD");

    // The panel shows: claimed now, closed for a day.
    panel.setActive(true);
    timer.Refresh();
    EXPECT_FALSE(button.interactable());
    EXPECT_EQ(text.text.rfind("NEXT IN 2", 0), 0u) << text.text; // 23:59:59 or 24:00:00

    const std::int64_t hour = DateTicks::kPerSecond * 3600;
    const std::int64_t offset = DateTicks::utcOffsetNow();
    // Local ticks, because toBinary below is given a local moment together with its offset.
    const std::int64_t now = DateTicks::utcNow() + offset;
    struct Case {
        const char* what;
        std::int64_t claimedAt;
        bool open;
        const char* caption;
    };
    // At 23 hours one hour is left, so the hours part of the countdown starts with 0. At 25 hours
    // the day is over. A claim 24 hours ahead opens the button instead of locking it for two days.
    const Case cases[] = {
        {"claimed 23 hours ago", now - 23 * hour, false, "NEXT IN 0"},
        {"claimed 25 hours ago", now - 25 * hour, true, "DAILY REWARD"},
        {"a claim dated tomorrow", now + 24 * hour, true, "DAILY REWARD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs::setString("lastSavedDate2", std::to_string(DateTicks::toBinary(c.claimedAt, offset)));
        // Goes just past one refresh interval, so the timer picks up the new value by itself,
        // without a call to Refresh.
        world.advance(DailyRewardTimer::kRefresh + 0.05);
        EXPECT_EQ(button.interactable(), c.open);
        EXPECT_EQ(text.text.rfind(c.caption, 0), 0u) << text.text;
    }
}

} // namespace
