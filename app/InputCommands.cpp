// Input commands: a finger on a UI element, routed as a player's touch would be, and the tilt.
#include "app/Commands.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UiAutomation.h"

namespace app::commands {
namespace {
Dyn done(const std::string& error) {
    if (!error.empty()) throw CommandError(error);
    return Dyn::object();
}
} // namespace

Dyn tap(const Dyn& cmd, CommandContext& ctx) {
    return done(engine::ui::tapObject(targetObject(cmd, *ctx.world)));
}
Dyn press(const Dyn& cmd, CommandContext& ctx) {
    return done(engine::ui::pressObject(targetObject(cmd, *ctx.world)));
}
Dyn release(const Dyn& cmd, CommandContext& ctx) {
    return done(engine::ui::releaseObject(targetObject(cmd, *ctx.world)));
}
Dyn drag(const Dyn& cmd, CommandContext& ctx) {
    const float dx = requireFloat(cmd, "dx");
    return done(engine::ui::dragObject(targetObject(cmd, *ctx.world), dx));
}

Dyn tilt(const Dyn& cmd, CommandContext&) {
    engine::ui::tilt(requireFloat(cmd, "x"));
    Dyn o = Dyn::object();
    o.set("x", Dyn(engine::Input::acceleration().x));
    return o;
}

} // namespace app::commands
