// The commands that step the world, load scenes and reach objects through their operation tables.
#include "app/Commands.h"
#include "app/StateDump.h"
#include "engine/core/Engine.h"

#include <cmath>
#include <limits>

namespace app::commands {
namespace {

// The shared reply of frames and seconds: the clock where stepping really ended, which lets the
// driver notice an early stop.
Dyn clockFields(const engine::World& w) {
    Dyn o = Dyn::object();
    o.set("frame", Dyn(w.time().frameCount));
    o.set("time", Dyn(w.time().time));
    return o;
}

// Converts one JSON argument of an operation call. The index counts from 0 but messages count from
// 1, so a bad first element is reported as "argument 1". Null, arrays and objects match no branch
// and end in the last throw.
engine::Value toValue(const Dyn& d, size_t index) {
    if (d.isBool()) return d.asBool();
    if (d.isInt()) {
        const int64_t i = d.asInt();
        // Checked on the 64-bit value, before the cast: 3000000000 is refused rather than wrapped
        // to a negative int.
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            throw CommandError("argument " + std::to_string(index + 1) + " is out of the range of an int");
        return int(i);
    }
    if (d.isFloat()) {
        // Converting a double beyond the range of a float is undefined in C++, so the test has to
        // come before the cast.
        if (!fitsFloat(d.asDouble()))
            throw CommandError("argument " + std::to_string(index + 1) + " is out of the range of a float");
        return float(d.asDouble());
    }
    if (d.isString()) return d.asString();
    throw CommandError("argument " + std::to_string(index + 1) +
                       " must be a number, bool or string: arguments do not fit");
}

} // namespace

Dyn frames(const Dyn& cmd, CommandContext& ctx) {
    const Dyn& n = requireField(cmd, "n");
    // Zero is allowed: no frame is stepped and the reply just reports the current clock.
    if (!n.isInt() || n.asInt() < 0) throw CommandError("\"n\" must be a whole number >= 0");
    for (int64_t i = 0; i < n.asInt(); ++i)
        if (!ctx.stepFrame()) break;
    return clockFields(*ctx.world);
}

Dyn seconds(const Dyn& cmd, CommandContext& ctx) {
    const double s = requireNumber(cmd, "s");
    // Written as !(s >= 0) because every comparison with NaN is false, so NaN is refused along
    // with negatives. Infinity would give a target that is never reached.
    if (!(s >= 0) || !std::isfinite(s)) throw CommandError("\"s\" must be a number of seconds >= 0");
    const engine::World& w = *ctx.world;
    const double target = w.time().time + s;
    // The small tolerance absorbs rounding in the summed frame times. With a target of 1 s, a
    // clock at 0.99999999 counts as arrived instead of costing one more frame. The time scale is
    // looked at before each step, since the game may pause itself during the wait; with s = 0 the
    // loop is not entered, so even a paused game answers normally.
    while (w.time().time < target - 1e-7) {
        // A paused game (time scale 0) would never get there.
        if (w.time().timeScale <= 0.f)
            throw CommandError("game time is stopped (timeScale 0) at " + std::to_string(w.time().time) +
                               " s");
        if (!ctx.stepFrame()) break;
    }
    return clockFields(w);
}

Dyn load(const Dyn& cmd, CommandContext& ctx) {
    const Dyn& scene = requireField(cmd, "scene");
    if (!scene.isInt()) throw CommandError("\"scene\" must be a scene index");
    // Used when "mode" is absent; a "mode" that is present but unknown is an error, not a fallback
    // to this.
    engine::LoadSceneMode mode = engine::LoadSceneMode::Single;
    if (const Dyn* m = cmd.find("mode")) {
        if (m->isString() && m->asString() == "single")
            mode = engine::LoadSceneMode::Single;
        else if (m->isString() && m->asString() == "additive")
            mode = engine::LoadSceneMode::Additive;
        else
            throw CommandError("\"mode\" must be \"single\" or \"additive\"");
    }
    const auto& table = ctx.world->buildTable();
    // Compared as 64-bit numbers before the index is cast to int, so a huge index cannot wrap into
    // a valid one. A table of 7 scenes accepts 0 to 6.
    if (scene.asInt() < 0 || scene.asInt() >= int64_t(table.size()))
        throw CommandError("no scene " + std::to_string(scene.asInt()) + " in the build table (0 to " +
                           std::to_string(int(table.size()) - 1) + ")");
    // No frame is stepped here, so the reply only says that the request was accepted; the "loaded"
    // flags in the state dump show what is loaded.
    if (!ctx.world->loadSceneAsync(int(scene.asInt()), mode))
        throw CommandError("scene " + std::to_string(scene.asInt()) + " couldn't be loaded");
    Dyn o = Dyn::object();
    o.set("scene", Dyn(scene.asInt()));
    return o;
}

Dyn quit(const Dyn&, CommandContext& ctx) {
    // Only raises a flag in the context, so this command still gets its ordinary empty reply.
    ctx.quit = true;
    return Dyn::object();
}

Dyn call(const Dyn& cmd, CommandContext& ctx) {
    const std::string& op = requireString(cmd, "op");
    std::vector<engine::Value> args;
    if (const Dyn* a = cmd.find("args")) {
        if (!a->isArray()) throw CommandError("\"args\" must be an array");
        // All arguments are converted before the target is looked up and called, so one bad
        // argument means the operation does not run at all.
        for (size_t i = 0; i < a->size(); ++i)
            args.push_back(toValue(a->items()[i], i));
    }
    engine::Component& c = targetComponent(cmd, *ctx.world);
    const engine::OperationInfo* info = c.typeInfo().findOperation(op);
    if (!info) throw CommandError(c.typeInfo().name + " has no operation " + op);
    // Only a surplus is refused here: for an arity of 2, three arguments stop at this line, while
    // a single one goes on to c.call, which decides whether it will do.
    if (args.size() > size_t(info->arity))
        throw CommandError(op + " takes " + std::to_string(info->arity) + " argument(s), got " +
                           std::to_string(args.size()) + ": arguments do not fit");
    std::optional<Dyn> result;
    std::string error;
    if (!c.call(op, args, &result, &error)) throw CommandError(error + ": arguments do not fit");
    Dyn o = Dyn::object();
    // "result" is present only when the call filled it in, so a missing field means that the
    // operation gave no value.
    if (result) o.set("result", std::move(*result));
    return o;
}

Dyn place(const Dyn& cmd, CommandContext& ctx) {
    const Dyn& p = requireField(cmd, "position");
    engine::Vector3 v;
    // The length and the element types are gathered into one flag, so that asDouble() below is
    // reached only for three numbers.
    bool numbers = p.isArray() && p.size() == 3;
    for (const auto& i : p.items())
        numbers = numbers && i.isNumber();
    if (!numbers) throw CommandError("\"position\" must be [x, y, z]");
    // A number can be valid JSON and still be too large: [1e39, 0, 0] passes the test above but
    // exceeds the float maximum of about 3.4e38. The target is looked up after these checks, so
    // bad input moves nothing.
    for (const auto& i : p.items())
        if (!fitsFloat(i.asDouble()))
            throw CommandError("\"position\" is out of the range of a float: " + p.toJson());
    if (!engine::fromDyn(p, v)) throw CommandError("\"position\" must be [x, y, z]");
    engine::GameObject& g = targetObject(cmd, *ctx.world);
    // Bodies follow a transform that was moved, on their next step.
    g.transform().setPosition(v);
    Dyn o = Dyn::object();
    // Read back from the transform instead of echoing the input, so the driver sees the position
    // the object actually reports.
    o.set("position", engine::toDyn(g.transform().position()));
    return o;
}

// Checks one of two things: the active flag of an object or a registered field of a component. If
// "active" is given it wins, and "field" and "equals" are not read. A mismatch is thrown as a
// CommandError that shows the expected and the actual state.
Dyn expect(const Dyn& cmd, CommandContext& ctx) {
    Dyn o = Dyn::object();
    if (const Dyn* active = cmd.find("active")) {
        if (!active->isBool()) throw CommandError("\"active\" must be true or false");
        if (!hasTarget(cmd)) throw CommandError("missing field \"object\" (or \"id\")");
        engine::GameObject& g = targetObject(cmd, *ctx.world);
        // This is the object's own flag, so an active child below an inactive parent still counts
        // as active; find reports the flag for the whole hierarchy instead.
        if (g.activeSelf() != active->asBool())
            throw CommandError("expected \"" + g.path() + "\" to be " +
                               (active->asBool() ? "active" : "inactive") + ", but it is " +
                               (g.activeSelf() ? "active" : "inactive"));
        o.set("active", Dyn(g.activeSelf()));
        return o;
    }
    const std::string& field = requireString(cmd, "field");
    const Dyn& equals = requireField(cmd, "equals");
    engine::Component& c = targetComponent(cmd, *ctx.world);
    const engine::FieldInfo* f = c.typeInfo().findField(field);
    if (!f) throw CommandError(c.typeInfo().name + " has no field " + field);
    const engine::Component* base = &c;
    Dyn value = f->get(base);
    // An exact comparison would fail on ordinary decimals: the float nearest to 0.1 is about
    // 0.1000000015 as a double.
    if (!nearlyEqual(value, equals))
        throw CommandError("expected " + c.typeInfo().name + "." + field + " of \"" + c.gameObject().path() +
                           "\" to equal " + equals.toJson() + ", got " + value.toJson());
    o.set("value", std::move(value));
    return o;
}

Dyn find(const Dyn& cmd, CommandContext& ctx) {
    const std::string& type = requireString(cmd, "component");
    // The four arrays run in parallel: entry i of each describes the same match, so they must be
    // filled together.
    Dyn paths = Dyn::array();
    Dyn ids = Dyn::array();
    Dyn positions = Dyn::array();
    Dyn active = Dyn::array();
    ctx.world->forEachObject([&](engine::GameObject& g) {
        if (!g.alive() || g.destroyed()) return;
        // Entries are added per matching component, so an object with two matches appears twice.
        // No match at all gives four empty arrays, not an error.
        for (const auto& c : g.components())
            if (c->alive() && c->typeInfo().isA(type)) {
                paths.push(Dyn(g.path()));
                ids.push(Dyn(g.id()));
                positions.push(engine::toDyn(g.transform().position()));
                active.push(Dyn(g.activeInHierarchy()));
            }
    });
    Dyn o = Dyn::object();
    o.set("paths", std::move(paths));
    o.set("ids", std::move(ids));
    o.set("positions", std::move(positions));
    o.set("active", std::move(active));
    return o;
}

Dyn dump(const Dyn& cmd, CommandContext& ctx) {
    const std::string& file = requireString(cmd, "file");
    Dyn d = stateDump(*ctx.world);
    Dyn o = Dyn::object();
    // A dash returns the whole dump inside the reply; any other name is treated as a file path,
    // and the reply then holds just that name.
    if (file == "-") {
        o.set("dump", std::move(d));
        return o;
    }
    std::string error;
    if (!writeJsonFile(file, d, error)) throw CommandError(error);
    o.set("file", Dyn(file));
    return o;
}

Dyn log(const Dyn&, CommandContext&) {
    Dyn lines = Dyn::array();
    // The strings are moved into the reply, so nothing here may read them from the taken list
    // afterwards.
    for (auto& l : engine::logging::take())
        lines.push(Dyn(std::move(l)));
    Dyn o = Dyn::object();
    o.set("lines", std::move(lines));
    return o;
}

} // namespace app::commands
