// The daily reward's clock: the date store, the button's countdown to the next reward, and the
// reward panel's showing as the claim.
#include "content/scenes/mainmenu/MainMenuParts.h"
#include "game/rewards/DailyRewardTimer.h"
#include "game/rewards/DailyTimeMaster.h"

namespace content::mainmenu {
namespace {
constexpr float kHoursBetweenRewards = 24.f;
}

void buildDailyRewardClock() {
    engine::createObject("DailyTimeMaster").add<DailyTimeMaster>();
    auto& world = engine::World::current();
    if (auto* panel = world.find("DailyRewardPanel", true)) panel->add<DailyRewardClaim>();
    auto* button = world.find("CashBar/DailyRewardButton", true);
    if (!button) return;
    auto& timer = button->add<DailyRewardTimer>();
    timer.button = button->getComponent<engine::Button>();
    timer.caption = &caption(*timer.button);
    timer.waitHours = kHoursBetweenRewards;
}

} // namespace content::mainmenu
