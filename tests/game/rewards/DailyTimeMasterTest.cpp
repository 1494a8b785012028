// The daily reward's date store: what it writes, how it reads back what it wrote in any time
// zone, and what it makes of nothing saved or of a damaged value.
#include "game/rewards/DailyTimeMaster.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/rewards/DateTicks.h"
#include "support/TestWorld.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

namespace {

// Runs a test body in a time zone, then puts the machine's back.
class TimeZone {
public:
    explicit TimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TimeZone() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string old_;
    bool had_ = false;
};

class DailyTimeMasterTest : public ::testing::Test {
protected:
    TestWorld world;
    DailyTimeMaster* store = nullptr;
    DailyTimeMasterTest() {
        engine::Prefs::openInMemory();
        store = &world.spawn("DailyTimeMaster").add<DailyTimeMaster>();
    }
    std::string saved() const { return engine::Prefs::getString("lastSavedDate2", "(absent)"); }
};

TEST_F(DailyTimeMasterTest, RegistersAndKeepsItsMomentUnderTheDailyKey) {
    EXPECT_EQ(DailyTimeMaster::instance.get(), store);
    EXPECT_EQ(store->saveLocation, "lastSavedDate2");
}

TEST_F(DailyTimeMasterTest, NothingSavedReadsAsTheStartOfYearOne) {
    const TimeSpan span = store->CheckDate();
    // From 0001-01-01 to now: a little over two thousand years.
    EXPECT_GT(span.TotalDays(), 2020.0 * 365.0);
    EXPECT_LT(span.TotalDays(), 2100.0 * 365.25);
    EXPECT_NEAR(double(span.Ticks), double(store->currentDate - 1), 1.0);
    EXPECT_EQ(saved(), "(absent)"); // checking writes nothing
}

TEST_F(DailyTimeMasterTest, ASavedMomentReadsBackAsJustNowInEveryTimeZone) {
    for (const char* tz : {"UTC0", "IST-5:30", "PST8PDT,M3.2.0,M11.1.0", "NZST-12NZDT,M9.5.0,M4.1.0/3"}) {
        SCOPED_TRACE(tz);
        TimeZone zone(tz);
        store->SaveDate();
        const std::string text = saved();
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.front(), '-'); // local time: bit 63 set
        const TimeSpan span = store->CheckDate();
        EXPECT_GE(span.Ticks, 0);
        EXPECT_LT(span.TotalSeconds(), 2.0);
    }
}

TEST_F(DailyTimeMasterTest, AMomentSavedInOneZoneIsTheSameMomentInAnother) {
    {
        TimeZone zone("IST-5:30");
        EXPECT_EQ(DateTicks::utcOffsetNow(), DateTicks::kPerSecond * 19800);
        store->SaveDate();
    }
    TimeZone zone("PST8");
    EXPECT_EQ(DateTicks::utcOffsetNow(), -DateTicks::kPerSecond * 28800);
    EXPECT_LT(std::abs(store->CheckDate().TotalSeconds()), 2.0);
}

TEST_F(DailyTimeMasterTest, StoredValuesReadAsTheirMoment) {
    const std::int64_t now = DateTicks::utcNow();
    const std::int64_t hour = DateTicks::kPerSecond * 3600;
    struct Case {
        const char* what;
        std::string text;
        double hoursAgo; // negative: in the future
    };
    TimeZone zone("UTC0");
    const Case cases[] = {
        {"a day ago, local kind", std::to_string(DateTicks::toBinary(now - 24 * hour, 0)), 24.0},
        {"an hour ago, no time zone", std::to_string(now - hour), 1.0},
        {"tomorrow (the clock was set back)", std::to_string(DateTicks::toBinary(now + 24 * hour, 0)), -24.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs::setString("lastSavedDate2", c.text);
        EXPECT_NEAR(store->CheckDate().TotalHours(), c.hoursAgo, 0.01);
    }
}

TEST_F(DailyTimeMasterTest, ADamagedValueIsLoggedAndCountsAsNothingSaved) {
    for (const char* text :
         {"", "yesterday", "12abc", "99999999999999999999", "1.5", "4611686018427387903"}) {
        SCOPED_TRACE(text);
        engine::Prefs::setString("lastSavedDate2", text);
        engine::logging::clear();
        const TimeSpan span = store->CheckDate();
        EXPECT_GT(span.TotalDays(), 2020.0 * 365.0);
        ASSERT_EQ(engine::logging::lines().size(), 1u);
        EXPECT_NE(engine::logging::lines()[0].find("lastSavedDate2"), std::string::npos);
        EXPECT_EQ(saved(), text); // left as it was for the next claim to replace
        store->CheckDate();       // the daily button looks every second: told once
        EXPECT_EQ(engine::logging::lines().size(), 1u);
    }
}

TEST(DateTicks, LocalMomentsKeepTheirKindBitsAndWrapBelowYearOne) {
    const std::int64_t hour = DateTicks::kPerSecond * 3600;
    // Local kind: bit 63 set, bit 62 clear.
    const auto v = std::uint64_t(DateTicks::toBinary(10 * hour, 2 * hour));
    EXPECT_EQ(v >> 62, 2u);
    EXPECT_EQ(DateTicks::fromBinary(std::int64_t(v), 2 * hour), 10 * hour);
    // Half an hour after year 1 in a zone five hours ahead lies before year 1 in UTC.
    const std::int64_t early = DateTicks::toBinary(hour / 2, 5 * hour);
    EXPECT_EQ(DateTicks::fromBinary(early, 5 * hour), hour / 2);
}

} // namespace
