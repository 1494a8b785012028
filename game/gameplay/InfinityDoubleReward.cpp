/*
 * Redraws the run's saved earnings and their double every frame, and polls `disable` to learn
 * whether the doubling was granted. The button only requests the video; the credit happens in
 * update once `disable` is 1.
 */
#include "game/gameplay/InfinityDoubleReward.h"

#include "engine/prefs/Prefs.h"
#include "game/rewards/RewardRequest.h"
#include "game/shell/NumberFormat.h"
#include "game/shell/SavedState.h"

using engine::Prefs;

namespace {
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* go = o.get()) go->setActive(on);
}
} // namespace

void InfinityDoubleReward::describe(engine::Operations<InfinityDoubleReward>& ops) {
    ops.computed("Instance", [](const InfinityDoubleReward&) { return Instance; });
    ops.operation("InfinityDoubleRewards", &InfinityDoubleReward::InfinityDoubleRewards);
}

void InfinityDoubleReward::start() { Instance = this; }

void InfinityDoubleReward::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void InfinityDoubleReward::update() {
    const int earned = Prefs::getInt(SavedState::InfinityRupees);
    if (auto* t = single.get()) t->text = game::formatN0(earned);
    // 2LL widens the product: 1,500,000,000 doubles to 3,000,000,000, beyond a 32-bit int.
    if (auto* t = Double.get()) t->text = game::formatN0(2LL * earned);
    if (disable != 1) return;
    show(Button, true);
    show(Cash1, false);
    show(Cash2, true);
    if (!paidState_) {
        paidState_ = true;
        // Adds the earnings once, not twice, because InfinityRunCash banks the first share at the
        // car's death: 800 there plus 800 here makes the 1,600 shown.
        SavedState::addInt(SavedState::Currency, earned);
    }
}

void InfinityDoubleReward::InfinityDoubleRewards() {
    if (disable != 0) return;
    game::requestRewardedVideo(RewardType::infinityCash);
}
