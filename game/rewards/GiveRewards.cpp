// The reward dispatch: what a watched rewarded video pays, by the pending reward type. Each
// reward belongs to one scene and is paid only in the visit of that scene it was asked for in.
#include "engine/prefs/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/gameplay/InfinityDoubleReward.h"
#include "game/gameplay/LevelCompletePanel.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/menus/InformationPanel.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/shell/SavedState.h"
#include "game/shell/SceneIndex.h"

using engine::Prefs;

namespace {
constexpr int kFreeCash = 2000;
constexpr int kDailyReward = 3000;

// An empty reference is skipped, so a reward is still paid when a scene leaves one of these
// objects unset.
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* go = o.get()) go->setActive(on);
}

// The level a skip moves to: one past the highest unlocked, while that is below the last level.
void skipLevel() {
    const int level = Prefs::getInt(SavedState::level);
    if (level < 0 || level >= SavedState::kLastLevel) return;
    // Currentlevel is copied from the raised level, not counted up itself: with level 7 and
    // Currentlevel 3, and a last level above 7, both become 8.
    Prefs::setInt(SavedState::level, level + 1);
    Prefs::setInt(SavedState::Currentlevel, Prefs::getInt(SavedState::level));
}
} // namespace

// Two checks come before a payment: the handle must match the scene the video was asked for in,
// then the build index must suit the reward type. A wrong index pays nothing and logs nothing.
// Nothing in this function clears rewardType or rewardScene, so a caller has to make one call per
// watched video.
void AdsManager::GiveRewards() {
    const engine::Scene* active = engine::World::current().activeScene();
    // The build index alone could not tell a second visit of a scene from the first. A negative
    // rewardScene turns this check off.
    if (rewardScene >= 0 && (!active || active->handle != rewardScene)) {
        engine::log("Reward dropped: the scene it was watched for has gone");
        return;
    }
    const int scene = engine::activeSceneIndex();
    switch (rewardType) {
    case RewardType::DoubleCash:
        if (scene == SceneIndex::Gameplay)
            if (auto* panel = LevelCompletePanel::Instance.get()) panel->DoubleCashafterReward();
        break;
    case RewardType::Skip:
        if (scene == SceneIndex::Gameplay) {
            // Comes first so that the preferences already hold the new level when NextLevel is
            // called. On the last level nothing is raised, yet NextLevel still runs.
            skipLevel();
            if (auto* gp = VX_GamePlayHandler::Instance.get()) gp->NextLevel();
        }
        break;
    case RewardType::FreeCash:
        if (scene == SceneIndex::MainMenu) SavedState::addInt(SavedState::Currency, kFreeCash);
        break;
    case RewardType::infinityCash:
        if (scene == SceneIndex::Gameplay) {
            // The amount is whatever InfinityRupees holds now, and it is paid whether or not the
            // panel exists; the panel lookup below only switches what is shown.
            SavedState::addInt(SavedState::Currency, Prefs::getInt(SavedState::InfinityRupees));
            Prefs::setInt(SavedState::InfinityDisable, 0);
            if (auto* panel = InfinityDoubleReward::Instance.get()) {
                show(panel->Button, false);
                show(panel->Cash1, true);
                show(panel->Cash2, false);
            }
        }
        break;
    case RewardType::DailyReward:
        if (scene == SceneIndex::MainMenu) {
            SavedState::addInt(SavedState::Currency, kDailyReward);
            // Showing the panel also restarts the wait for the next reward, because
            // DailyRewardClaim on it saves the date when it is enabled.
            if (auto* menu = VX_MainMenuHandler::Instance.get()) show(menu->DailyReward, true);
        }
        break;
    case RewardType::Infinite:
        if (scene == SceneIndex::MainMenu) {
            // Stored before the lookups, so the unlock holds even when neither menu object is
            // found.
            Prefs::setInt(SavedState::Infinite, 1);
            if (auto* info = InformationPanel::Instance.get()) info->WatchVideoSucc();
            if (auto* menu = VX_MainMenuHandler::Instance.get()) {
                show(menu->infiniteBtn, true);
                show(menu->WatchVideo, false);
            }
        }
        break;
    }
}
