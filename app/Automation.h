#pragma once
// The automation interpreter: one JSON command a line, run between frames, each answered with
// exactly one JSON line ({"line":N,"ok":true,...} or {"line":N,"ok":false,"error":"..."}).
#include "engine/core/Value.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
class World;
class GameObject;
class Component;
} // namespace engine

namespace app {

// Thrown by a command to fail with a reason.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What commands may use of the running app.
struct CommandContext {
    engine::World* world = nullptr;
    // Runs one frame of the app (paced like every other frame); false once the run must end.
    std::function<bool()> stepFrame;
    bool quit = false; // set by a command that ends the run
};

// A command gets its parsed line and answers with the fields it returns (an object, or null).
using Command = std::function<engine::Dyn(const engine::Dyn& cmd, CommandContext& ctx)>;

struct Answer {
    engine::Dyn json; // the answer line
    bool ok = true;
    std::string error; // the reason, when not ok
};

class Automation {
public:
    explicit Automation(CommandContext ctx);

    // Runs one non-blank script line.
    Answer run(std::string_view line, int lineNumber);
    // True once a command ended the run (quit).
    bool finished() const { return ctx_.quit; }

    // Replaces or adds a command.
    void setCommand(std::string name, Command c) { commands_[std::move(name)] = std::move(c); }
    static std::map<std::string, Command, std::less<>> defaultCommands();

private:
    CommandContext ctx_;
    std::map<std::string, Command, std::less<>> commands_;
};

// Helpers for command functions. Each throws CommandError with a reason a driver can act on.
const engine::Dyn& requireField(const engine::Dyn& cmd, std::string_view name);
double requireNumber(const engine::Dyn& cmd, std::string_view name);
// A number the game keeps as a float: finite and within a float's range.
float requireFloat(const engine::Dyn& cmd, std::string_view name);
bool fitsFloat(double x);
const std::string& requireString(const engine::Dyn& cmd, std::string_view name);
bool hasTarget(const engine::Dyn& cmd);
// The object named by "object" (a path) or "id".
engine::GameObject& targetObject(const engine::Dyn& cmd, const engine::World& world);
// The component named by "component" on the target object, or without a target the first live
// one of that type in the loaded scenes (active objects before inactive ones).
engine::Component& targetComponent(const engine::Dyn& cmd, const engine::World& world);

// An object path: names joined by "/" from a root object; the first match among loaded scenes,
// inactive objects included. A single name that is no root's falls back to the first object of
// that name at any depth; a leading "/" ("/Canvas") asks for a root only.
engine::GameObject* resolvePath(const engine::World& world, std::string_view path);

// Equality for expect: numbers within 1e-4, arrays and objects element by element.
bool nearlyEqual(const engine::Dyn& a, const engine::Dyn& b);

} // namespace app
