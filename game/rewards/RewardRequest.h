#pragma once
// Asking for a rewarded video that pays `type` when it is watched to the end. The network that is
// asked first follows the level: "Currentlevel" a multiple of 4 (0 included) asks the second
// network first, any other level the first. Most offers hide the medium-rectangle banner first.
#include "game/ads/RewardType.h"

namespace game {

enum class RectangleBanner { Hide, Keep };

void requestRewardedVideo(RewardType type, RectangleBanner banner = RectangleBanner::Hide);
// True when a request made now asks the second network first.
bool partnerFirst();

} // namespace game
