#pragma once
// The store and web pages the game's buttons open.
//
// The store pages of our sibling games, shown by the "more games" buttons of the loading scene and
// the pause panel.
#include <string>
#include <vector>

namespace content::links {

inline const std::vector<std::string> kSiblingGames = {
    "https://play.google.com/store/apps/details?id=com.highwaygunner.racer",
    "https://play.google.com/store/apps/details?id=com.highwaygunner.sniper",
    "https://play.google.com/store/apps/details?id=com.highwaygunner.stunts",
};

// The game's own store page (rate us), the developer's page with all its games, and the privacy
// policy the first start asks the player to accept.
inline const std::string kOwnStorePage =
    "https://play.google.com/store/apps/details?id=com.highwaygunner.game";
inline const std::string kDeveloperPage =
    "https://play.google.com/store/apps/developer?id=Highway+Gunner+Games";
inline const std::string kPrivacyPolicy = "https://highwaygunner.example.com/privacy";

// The menu controller's six cross-promotion links: each sibling game twice.
inline const std::vector<std::string> kMenuPromotions = {kSiblingGames[0], kSiblingGames[1],
                                                         kSiblingGames[2], kSiblingGames[0],
                                                         kSiblingGames[1], kSiblingGames[2]};

} // namespace content::links
