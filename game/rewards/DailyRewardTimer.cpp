/*
 * Polls the age of the last claim about once per second of unscaled time and turns it into the
 * button state and caption. Claiming is separate: enabling DailyRewardClaim saves the moment,
 * which the next Refresh reads back through the same DailyTimeMaster.
 */
#include "game/rewards/DailyRewardTimer.h"

#include "game/rewards/DailyTimeMaster.h"

#include <cstdio>

void DailyRewardTimer::update() {
    since_ += engine::Time::unscaledDeltaTime();
    if (since_ >= kRefresh) Refresh();
}

void DailyRewardTimer::Refresh() {
    since_ = 0.f;
    auto* store = DailyTimeMaster::instance.get();
    if (!store) return;
    const double hours = store->CheckDate().TotalHours();
    // A claim that lies in the future (the clock was set back) does not lock the reward away.
    ready = hours >= double(waitHours) || hours < 0.0;
    if (auto* b = button.get()) b->setInteractable(ready);
    auto* text = caption.get();
    if (!text) return;
    if (ready) {
        text->text = readyText;
        return;
    }
    // The added second keeps 00:00:00 from showing while the reward is locked: 23.5 of 24 hours
    // gives 1801, shown as 00:30:01.
    const long left = long((double(waitHours) - hours) * 3600.0) + 1;
    char buf[64];
    std::snprintf(buf, sizeof buf, "NEXT IN %02ld:%02ld:%02ld", left / 3600, left / 60 % 60, left % 60);
    text->text = buf;
}

void DailyRewardClaim::onEnable() {
    if (auto* store = DailyTimeMaster::instance.get()) store->SaveDate();
}
