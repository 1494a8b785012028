/*
 * Sends a reward request to one of two ad calls, chosen by the stored level, after hiding the
 * rectangle banner if asked.
 */
#include "game/rewards/RewardRequest.h"

#include "engine/prefs/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/shell/SavedState.h"

namespace game {

// Level 8 gives true, level 9 false.
bool partnerFirst() { return engine::Prefs::getInt(SavedState::Currentlevel) % 4 == 0; }

void requestRewardedVideo(RewardType type, RectangleBanner banner) {
    auto& ads = AdsManager::Instance();
    if (banner == RectangleBanner::Hide) ads.HideBannerRectangle();
    if (partnerFirst())
        ads.ShowPartnerRewardedAd(type);
    else
        ads.ShowRewardBasedVideo(type);
}

} // namespace game
