#pragma once
#include <filesystem>

namespace engine {

// Where the game keeps its saved state: $XDG_DATA_HOME/highway-gunner, else
// ~/.local/share/highway-gunner. Empty when neither variable nor a home folder can be found.
std::filesystem::path defaultDataDir();

} // namespace engine
