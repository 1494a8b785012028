#pragma once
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

} // namespace content::links
