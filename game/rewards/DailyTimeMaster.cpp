/*
 * Keeps the claim moment as text in the preferences and measures the ticks from it to now.
 * SaveDate and CheckDate share the key in saveLocation, which awake fills in, so awake has to run
 * before either. An absent key follows the same path as a saved one and yields a span of some two
 * thousand years.
 */
#include "game/rewards/DailyTimeMaster.h"

#include "engine/prefs/Prefs.h"
#include "game/rewards/DateTicks.h"
#include "game/shell/SavedState.h"

namespace {
// What an absent key reads as: one tick after the start of year 1.
constexpr const char* kNothingSaved = "1";
} // namespace

double TimeSpan::TotalSeconds() const { return double(Ticks) / double(DateTicks::kPerSecond); }
double TimeSpan::TotalHours() const { return TotalSeconds() / 3600.0; }
double TimeSpan::TotalDays() const { return TotalSeconds() / 86400.0; }

void DailyTimeMaster::describe(engine::Operations<DailyTimeMaster>& ops) {
    using D = DailyTimeMaster;
    ops.computed("instance", [](const D&) { return D::instance; });
    ops.operation("SaveDate", &D::SaveDate).operation("CheckDate", &D::CheckDate);
}

void DailyTimeMaster::awake() {
    instance = this;
    saveLocation = SavedState::lastSavedDate2;
}

void DailyTimeMaster::SaveDate() {
    // Read once, because toBinary must subtract exactly the offset added on the next line to
    // arrive back at UTC ticks.
    const std::int64_t offset = DateTicks::utcOffsetNow();
    const std::int64_t local = DateTicks::utcNow() + offset;
    engine::Prefs::setString(saveLocation, std::to_string(DateTicks::toBinary(local, offset)));
}

TimeSpan DailyTimeMaster::CheckDate() {
    // The same offset goes into both moments, so for a value of local kind it cancels out of the
    // difference: a time zone change since the claim does not count as elapsed time.
    const std::int64_t offset = DateTicks::utcOffsetNow();
    currentDate = DateTicks::utcNow() + offset;
    const std::string text = engine::Prefs::getString(saveLocation, kNothingSaved);
    std::optional<std::int64_t> saved;
    if (auto value = DateTicks::parse(text)) saved = DateTicks::fromBinary(*value, offset);
    if (!saved) {
        // A damaged value counts as no claim at all.
        if (reported_ != text)
            engine::log("DailyTimeMaster: the saved date \"" + text + "\" under \"" + saveLocation +
                        "\" is unreadable; counting it as never saved");
        reported_ = text;
        // The fallback text parses to 1, a plain tick count, so both dereferences have a value.
        saved = DateTicks::fromBinary(*DateTicks::parse(kNothingSaved), offset);
    }
    return TimeSpan{.Ticks = currentDate - *saved};
}
