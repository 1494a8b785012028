#pragma once
// The daily reward, once a day: the button counts down to the next reward and only asks for the
// video once a day has passed since the last claim; the reward panel showing is the claim.
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

class DailyRewardTimer : public engine::Behaviour {
public:
    HG_COMPONENT(DailyRewardTimer)
    static constexpr float kRefresh = 1.f; // seconds of real time between looks at the clock

    HG_FIELD(engine::Ref<engine::Button>, button);
    HG_FIELD(engine::Ref<engine::Text>, caption);
    HG_FIELD(std::string, readyText, "DAILY REWARD");
    HG_FIELD(float, waitHours, 24.f);
    HG_FIELD(bool, ready, true);

    static void describe(engine::Operations<DailyRewardTimer>& ops) {
        ops.operation("Refresh", &DailyRewardTimer::Refresh);
    }

    void start() override { Refresh(); }
    void update() override;
    void Refresh();

private:
    float since_ = 0.f;
};

// On the daily reward panel: its showing stores the moment of the claim.
class DailyRewardClaim : public engine::Behaviour {
public:
    HG_COMPONENT(DailyRewardClaim)
    static void describe(engine::Operations<DailyRewardClaim>&) {}
    void onEnable() override;
};
