// Writes the last drawn frame as a PNG; needs the renderer of a window or offscreen run.
#include "app/Commands.h"
#include "engine/render/gl/GlRenderer.h"

namespace app::commands {

Dyn screenshot(const Dyn& cmd, CommandContext& ctx) {
    const std::string& file = requireString(cmd, "file");
    auto* renderer = ctx.world->findSystem<engine::gl::GlRenderer>();
    if (!renderer || !renderer->ready())
        throw CommandError("screenshot needs a renderer: run with --video window or offscreen");
    std::string error;
    if (!renderer->screenshot(file, &error)) throw CommandError(error);
    Dyn o = Dyn::object();
    o.set("file", Dyn(file));
    return o;
}

} // namespace app::commands
