#pragma once
// The game's name as players see it: the title screens, the window, the house ads.
#include <cctype>
#include <string>

namespace product {

inline constexpr const char* kTitle = "Highway Gunner";
// The folder of the saved state under the player's data folder.
inline constexpr const char* kDataFolder = "highway-gunner";

// The title in capitals, as the menu and loading screens letter it.
inline std::string titleCaps() {
    std::string s = kTitle;
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace product
