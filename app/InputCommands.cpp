// Input commands. A pointer on a UI element needs the UI's event routing; until it is there the
// pointer commands say so and fail.
#include "app/Commands.h"
#include "engine/input/Input.h"

namespace app::commands {
namespace {
[[noreturn]] void notYet(const char* what) {
    throw CommandError(std::string(what) + " is not available yet: UI pointer routing is not built");
}
} // namespace

Dyn tap(const Dyn&, CommandContext&) { notYet("tap"); }
Dyn press(const Dyn&, CommandContext&) { notYet("press"); }
Dyn release(const Dyn&, CommandContext&) { notYet("release"); }
Dyn drag(const Dyn&, CommandContext&) { notYet("drag"); }

Dyn tilt(const Dyn& cmd, CommandContext&) {
    const double x = requireNumber(cmd, "x");
    engine::Vector3 a = engine::Input::acceleration();
    a.x = float(x);
    engine::Input::setAccelerometerAvailable(true);
    engine::Input::setAcceleration(a);
    Dyn o = Dyn::object();
    o.set("x", Dyn(a.x));
    return o;
}

} // namespace app::commands
