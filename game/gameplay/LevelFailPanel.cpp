/*
 * Fills in the fail panel, pays the lost run's cash and requests the skip video. Free cash gathers
 * through SaveFreeCash during the run and is read once DisplayLevel is called, so later additions
 * miss that payout.
 */
#include "game/gameplay/LevelFailPanel.h"

#include "engine/audio/AudioListener.h"
#include "engine/prefs/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/common/SharedStatics.h"
#include "game/shell/NumberFormat.h"
#include "game/shell/SavedState.h"

void LevelFailPanel::describe(engine::Operations<LevelFailPanel>& ops) {
    using P = LevelFailPanel;
    // SaveFreeCash is both a getter and an adder; the cast below selects the adder, since the bare
    // overloaded name would be ambiguous.
    ops.computed("SaveFreeCash", [](const P& p) { return p.SaveFreeCash(); });
    ops.operation("DisplayLevel", &P::DisplayLevel)
        .operation("NextLevel1", &P::NextLevel1)
        .operation("SaveFreeCash", static_cast<void (P::*)(float)>(&P::SaveFreeCash));
}

void LevelFailPanel::DisplayLevel() {
    const int level = engine::Prefs::getInt(SavedState::Currentlevel);
    if (auto* t = Current_Level.get()) t->text = std::to_string(level);
    if (auto* t = Next_Level.get()) t->text = std::to_string(level + 1);
    // The fraction is dropped before doubling: 120.7 shows 120 free cash and pays 240, not 241.
    totalcash = 2 * int(TotalFreecash);
    if (auto* t = Total_Cash.get()) t->text = game::formatN0(totalcash);
    if (auto* t = Free_Cash.get()) t->text = game::formatN0(int(TotalFreecash));
    SavedState::addInt(SavedState::Currency, totalcash);
    // Silences the game's audio until something lifts the pause; VX_GamePlayHandler does so when a
    // scene loads.
    engine::AudioListener::setPause(true);
}

void LevelFailPanel::NextLevel1() {
    auto& ads = AdsManager::Instance();
    ads.HideBannerRectangle();
    if (engine::Prefs::getInt(SavedState::Currentlevel) % 4 != 0)
        ads.ShowRewardBasedVideo(RewardType::Skip);
    else
        ads.ShowPartnerRewardedAd(RewardType::Skip);
}

namespace {
// Back to their start-of-program values, for tests only.
const game::SharedStatics kLevelFailPanelStatics{[] { LevelFailPanel::Instance.reset(); }};
} // namespace
