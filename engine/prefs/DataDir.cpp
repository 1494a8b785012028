#include "engine/prefs/DataDir.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace engine {

std::filesystem::path defaultDataDir() {
    constexpr const char* kFolder = "highway-gunner";
    // A relative XDG_DATA_HOME is invalid and must be ignored, or the save would follow the
    // working folder around.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / kFolder;

    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !*home) return {};
    return std::filesystem::path(home) / ".local" / "share" / kFolder;
}

} // namespace engine
