// The reward dispatch: what a watched rewarded video pays, by the pending reward type. Each
// reward belongs to one scene; a completion that arrives in another scene pays nothing.
#include "engine/prefs/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/shell/SharedInstance.h"

using engine::Prefs;

namespace {
constexpr int kMainMenu = 0;
constexpr int kGameplay = 1;

void setShown(std::string_view type, std::string_view field, bool shown) {
    if (auto* go = game::sharedObjectField(type, field)) go->setActive(shown);
}
void addCurrency(int amount) { Prefs::setInt("Currency", Prefs::getInt("Currency") + amount); }
} // namespace

void AdsManager::GiveRewards() {
    const int scene = engine::activeSceneIndex();
    switch (rewardType) {
    case RewardType::DoubleCash:
        if (scene == kGameplay) game::callShared("LevelCompletePanel", "DoubleCashafterReward");
        break;
    case RewardType::Skip:
        if (scene == kGameplay) {
            const int level = Prefs::getInt("level");
            if (level >= 0 && level <= 59) {
                Prefs::setInt("level", level + 1);
                Prefs::setInt("Currentlevel", Prefs::getInt("level"));
            }
            game::callShared("VX_GamePlayHandler", "NextLevel");
        }
        break;
    case RewardType::FreeCash:
        if (scene == kMainMenu) addCurrency(2000);
        break;
    case RewardType::infinityCash:
        if (scene == kGameplay) {
            addCurrency(Prefs::getInt("InfinityRupees"));
            Prefs::setInt("InfinityDisable", 0);
            setShown("InfinityDoubleReward", "Button", false);
            setShown("InfinityDoubleReward", "Cash1", true);
            setShown("InfinityDoubleReward", "Cash2", false);
        }
        break;
    case RewardType::DailyReward:
        if (scene == kMainMenu) {
            addCurrency(3000);
            setShown("VX_MainMenuHandler", "DailyReward", true);
        }
        break;
    case RewardType::Infinite:
        if (scene == kMainMenu) {
            Prefs::setInt("Infinite", 1);
            game::callShared("InformationPanel", "WatchVideoSucc");
            setShown("VX_MainMenuHandler", "infiniteBtn", true);
            setShown("VX_MainMenuHandler", "WatchVideo", false);
        }
        break;
    }
}
