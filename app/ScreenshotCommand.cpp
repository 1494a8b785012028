// Screenshots need the renderer; until it is there the command says so and fails.
#include "app/Commands.h"

namespace app::commands {

Dyn screenshot(const Dyn& cmd, CommandContext&) {
    requireString(cmd, "file");
    throw CommandError("screenshot is not available yet: there is no renderer");
}

} // namespace app::commands
