#pragma once
// The automation commands, one function each (see Automation::defaultCommands for the names).
#include "app/Automation.h"

namespace app::commands {

using engine::Dyn;

// Time and scenes.
Dyn frames(const Dyn& cmd, CommandContext& ctx);
Dyn seconds(const Dyn& cmd, CommandContext& ctx);
Dyn load(const Dyn& cmd, CommandContext& ctx);
Dyn quit(const Dyn& cmd, CommandContext& ctx);

// Objects and their operation tables.
Dyn call(const Dyn& cmd, CommandContext& ctx);
Dyn place(const Dyn& cmd, CommandContext& ctx);
Dyn expect(const Dyn& cmd, CommandContext& ctx);
Dyn find(const Dyn& cmd, CommandContext& ctx);

// Saved state.
Dyn set(const Dyn& cmd, CommandContext& ctx);
Dyn get(const Dyn& cmd, CommandContext& ctx);

// Inspection.
Dyn dump(const Dyn& cmd, CommandContext& ctx);
Dyn log(const Dyn& cmd, CommandContext& ctx);
Dyn screenshot(const Dyn& cmd, CommandContext& ctx);

// Input: pointers on UI elements and the accelerometer.
Dyn tap(const Dyn& cmd, CommandContext& ctx);
Dyn press(const Dyn& cmd, CommandContext& ctx);
Dyn release(const Dyn& cmd, CommandContext& ctx);
Dyn drag(const Dyn& cmd, CommandContext& ctx);
Dyn tilt(const Dyn& cmd, CommandContext& ctx);

} // namespace app::commands
