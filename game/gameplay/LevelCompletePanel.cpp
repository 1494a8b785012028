/*
 * Pays out a won level and drives the panels around the offer to double it. TotalCash comes first,
 * because it fills the `totalcash` that DoubleCash displays and DoubleCashafterReward pays again.
 * The video request and its outcome are separate operations, so nothing is credited when the
 * button is pressed.
 */
#include "game/gameplay/LevelCompletePanel.h"

#include "engine/prefs/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/common/SharedStatics.h"
#include "game/shell/NumberFormat.h"
#include "game/shell/SavedState.h"

namespace {
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* go = o.get()) go->setActive(on);
}
void write(const engine::Ref<engine::Text>& t, int value) {
    if (auto* text = t.get()) text->text = game::formatN0(value);
}
} // namespace

void LevelCompletePanel::describe(engine::Operations<LevelCompletePanel>& ops) {
    using P = LevelCompletePanel;
    ops.operation("TotalCash", &P::TotalCash)
        .operation("DoubleCash", &P::DoubleCash)
        .operation("Starss", &P::Starss)
        .operation("DoubCashInCurrency", &P::DoubCashInCurrency)
        .operation("DoubleCashafterReward", &P::DoubleCashafterReward)
        .operation("levelFailed", &P::levelFailed);
}

void LevelCompletePanel::TotalCash() {
    write(Free_Cash, TotalFreecash);
    // A bonus of 300 gives 300 + 5000 = 5300; DoubleCash then shows 10,600, and the reward adds
    // the second 5300.
    totalcash += TotalFreecash + kLevelCash;
    write(Total_Cash, totalcash);
    SavedState::addInt(SavedState::Currency, totalcash);
}

void LevelCompletePanel::DoubleCash() { write(Double_Cash, 2 * totalcash); }

void LevelCompletePanel::Starss() {
    // "Currentlevel" already names the next level: 5 follows the win of level 4, 6 that of level 5.
    const int next = engine::Prefs::getInt(SavedState::Currentlevel);
    show(Rateus, next == 5);
    // Next level 5 brings up only the rate-us panel, 6 neither panel, and every other value only
    // the stars.
    show(Stars, next != 5 && next != 6);
}

void LevelCompletePanel::DoubCashInCurrency() {
    auto& ads = AdsManager::Instance();
    ads.HideBannerRectangle();
    // Saved levels divisible by four, such as 8, go to the partner ad; 5, 6 and 7 use the ordinary
    // rewarded video.
    if (engine::Prefs::getInt(SavedState::Currentlevel) % 4 != 0)
        ads.ShowRewardBasedVideo(RewardType::DoubleCash);
    else
        ads.ShowPartnerRewardedAd(RewardType::DoubleCash);
}

void LevelCompletePanel::DoubleCashafterReward() {
    // The three states exclude each other, so the other two are hidden whichever was showing.
    show(BeforeReward, false);
    show(AfterRewardFailed, false);
    show(AfterReward, true);
    SavedState::addInt(SavedState::Currency, totalcash);
}

void LevelCompletePanel::levelFailed() {
    show(BeforeReward, false);
    show(AfterReward, false);
    show(AfterRewardFailed, true);
}

namespace {
// Back to their start-of-program values, for tests only.
const game::SharedStatics kLevelCompletePanelStatics{[] { LevelCompletePanel::Instance.reset(); }};
} // namespace
