// The reward dispatch: what a watched rewarded video pays, by the pending reward type. Each
// reward belongs to one scene; a completion that arrives in another scene pays nothing.
#include "engine/prefs/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/shell/SavedState.h"
#include "game/shell/SceneIndex.h"
#include "game/shell/SharedInstance.h"

using engine::Prefs;

namespace {
// Looks the object up by type and field name, and does nothing when it is not found.
void setShown(std::string_view type, std::string_view field, bool shown) {
    if (auto* go = game::sharedObjectField(type, field)) go->setActive(shown);
}
// Adds to the stored balance, so a reward never replaces what the player already has.
void addCurrency(int amount) {
    Prefs::setInt(SavedState::Currency, Prefs::getInt(SavedState::Currency) + amount);
}
} // namespace

void AdsManager::GiveRewards() {
    // Read when the video pays, not when it was asked for; each case then compares it with the
    // scene its reward belongs to.
    const int scene = engine::activeSceneIndex();
    switch (rewardType) {
    case RewardType::DoubleCash:
        if (scene == SceneIndex::Gameplay) game::callShared("LevelCompletePanel", "DoubleCashafterReward");
        break;
    case RewardType::Skip:
        if (scene == SceneIndex::Gameplay) {
            const int level = Prefs::getInt(SavedState::level);
            // Only levels 0 to 59 advance: 12 becomes 13, and 59 becomes 60. A stored 60 stays as
            // it is, yet NextLevel is still called below.
            if (level >= 0 && level <= 59) {
                Prefs::setInt(SavedState::level, level + 1);
                // Reads the level back after the write, so both saved values agree before
                // NextLevel runs.
                Prefs::setInt(SavedState::Currentlevel, Prefs::getInt(SavedState::level));
            }
            game::callShared("VX_GamePlayHandler", "NextLevel");
        }
        break;
    case RewardType::FreeCash:
        if (scene == SceneIndex::MainMenu) addCurrency(2000);
        break;
    case RewardType::infinityCash:
        if (scene == SceneIndex::Gameplay) {
            // The amount comes from saved state, unlike the fixed sums of the two main menu cash
            // rewards.
            addCurrency(Prefs::getInt(SavedState::InfinityRupees));
            Prefs::setInt(SavedState::InfinityDisable, 0);
            // The button is hidden once the reward is paid, and the first cash object takes the
            // place of the second.
            setShown("InfinityDoubleReward", "Button", false);
            setShown("InfinityDoubleReward", "Cash1", true);
            setShown("InfinityDoubleReward", "Cash2", false);
        }
        break;
    case RewardType::DailyReward:
        if (scene == SceneIndex::MainMenu) {
            addCurrency(3000);
            setShown("VX_MainMenuHandler", "DailyReward", true);
        }
        break;
    case RewardType::Infinite:
        if (scene == SceneIndex::MainMenu) {
            // Saved before the panel is called, so the unlock is already stored when the success
            // message and the button change follow.
            Prefs::setInt(SavedState::Infinite, 1);
            game::callShared("InformationPanel", "WatchVideoSucc");
            setShown("VX_MainMenuHandler", "infiniteBtn", true);
            setShown("VX_MainMenuHandler", "WatchVideo", false);
        }
        break;
    }
}
