#pragma once
// The daily reward's date store: keeps the moment of the last claim in the saved state and
// tells how long ago it was.
#include "engine/core/Engine.h"

#include <cstdint>
#include <optional>
#include <string>

// A length of time in 100-nanosecond ticks; positive when the stored moment lies in the past.
struct TimeSpan {
    HG_RECORD(TimeSpan)
    HG_FIELD(std::int64_t, Ticks, 0);

    double TotalSeconds() const;
    double TotalHours() const;
    double TotalDays() const;
};

class DailyTimeMaster : public engine::Behaviour {
public:
    HG_COMPONENT(DailyTimeMaster)
    static inline engine::Ref<DailyTimeMaster> instance;

    HG_FIELD(std::string, saveLocation);
    // Local time of the last CheckDate, in ticks since 0001-01-01.
    HG_FIELD(std::int64_t, currentDate, 0);

    static void describe(engine::Operations<DailyTimeMaster>& ops);

    void awake() override;

    void SaveDate();
    TimeSpan CheckDate();

private:
    // The countdown looks every second: a damaged value is told once.
    std::optional<std::string> reported_;
};
