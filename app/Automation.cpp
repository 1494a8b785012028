/*
 * Turns one line of JSON into one command call and its outcome into one answer, and supplies the
 * lookups that commands share. Automation::run parses the line, picks the function by its "cmd"
 * field and copies the returned fields into the answer. The require and target helpers report a
 * bad field or a missing target by throwing CommandError, which run() catches, so a command can
 * use their results without checking. Targets are found by id, by path or by component type, and
 * each of these lookups passes over objects that are dead or destroyed.
 */
#include "app/Automation.h"

#include "app/Commands.h"
#include "engine/core/Engine.h"

#include <cmath>
#include <limits>

namespace app {

using engine::Dyn;

Automation::Automation(CommandContext ctx) : ctx_(std::move(ctx)), commands_(defaultCommands()) {}

// The keys are the exact, case-sensitive texts accepted in "cmd". Each Automation fills its own
// map from here, so setCommand on one does not affect another.
std::map<std::string, Command, std::less<>> Automation::defaultCommands() {
    return {
        {"frames", commands::frames},
        {"seconds", commands::seconds},
        {"call", commands::call},
        {"set", commands::set},
        {"get", commands::get},
        {"load", commands::load},
        {"tap", commands::tap},
        {"press", commands::press},
        {"release", commands::release},
        {"drag", commands::drag},
        {"tilt", commands::tilt},
        {"place", commands::place},
        {"screenshot", commands::screenshot},
        {"dump", commands::dump},
        {"expect", commands::expect},
        {"find", commands::find},
        {"log", commands::log},
        {"quit", commands::quit},
    };
}

Answer Automation::run(std::string_view line, int lineNumber) {
    Answer a;
    a.json = Dyn::object();
    a.json.set("line", Dyn(lineNumber));
    a.json.set("ok", Dyn(true));
    try {
        Dyn cmd;
        try {
            cmd = Dyn::parseJson(line);
        } catch (const std::exception& e) {
            throw CommandError(e.what());
        }
        if (!cmd.isObject())
            throw CommandError("a command is a JSON object, like {\"cmd\":\"frames\",\"n\":1}");
        const Dyn* name = cmd.find("cmd");
        if (!name) throw CommandError("missing field \"cmd\"");
        if (!name->isString()) throw CommandError("\"cmd\" must be a string");
        auto it = commands_.find(name->asString());
        if (it == commands_.end()) throw CommandError("unknown command \"" + name->asString() + "\"");
        // The command finishes before any field is copied, so one that throws adds nothing to the
        // answer. Changes it had already made to the game are not undone.
        Dyn fields = it->second(cmd, ctx_);
        for (auto& [k, v] : fields.fields())
            a.json.set(k, std::move(v));
    } catch (const std::exception& e) {
        // Every failure, the game's own included, answers with its reason instead of ending the process.
        a.ok = false;
        a.error = e.what();
    } catch (...) {
        a.ok = false;
        a.error = "the command failed with an unknown error";
    }
    if (!a.ok) {
        // The reason is also one line on stderr.
        for (char& c : a.error)
            if (c == '\n' || c == '\r') c = ' ';
        // Built afresh, so a failed answer carries just line, ok and error. The error is the
        // flattened text from above: a reason "a\nb" appears as "a b" both here and on stderr.
        a.json = Dyn::object();
        a.json.set("line", Dyn(lineNumber));
        a.json.set("ok", Dyn(false));
        a.json.set("error", Dyn(a.error));
    }
    return a;
}

// ---------------------------------------------------------------- helpers

const Dyn& requireField(const Dyn& cmd, std::string_view name) {
    // The result refers into cmd and is valid only as long as the parsed command; the same holds
    // for requireString.
    const Dyn* v = cmd.find(name);
    if (!v) throw CommandError("missing field \"" + std::string(name) + "\"");
    return *v;
}

double requireNumber(const Dyn& cmd, std::string_view name) {
    const Dyn& v = requireField(cmd, name);
    if (!v.isNumber()) throw CommandError("\"" + std::string(name) + "\" must be a number");
    return v.asDouble();
}

// Infinity and NaN fail isfinite, and 1e39 fails the range test, since a float ends near 3.4e38. A
// tiny value such as 1e-50 passes and becomes 0 as a float.
bool fitsFloat(double x) {
    return std::isfinite(x) && std::fabs(x) <= double(std::numeric_limits<float>::max());
}

float requireFloat(const Dyn& cmd, std::string_view name) {
    // The range is tested while the value is still a double, because converting an out-of-range
    // double to float is undefined.
    const double x = requireNumber(cmd, name);
    if (!fitsFloat(x))
        throw CommandError("\"" + std::string(name) +
                           "\" is out of the range of a float: " + Dyn(x).toJson());
    return float(x);
}

const std::string& requireString(const Dyn& cmd, std::string_view name) {
    const Dyn& v = requireField(cmd, name);
    if (!v.isString()) throw CommandError("\"" + std::string(name) + "\" must be a string");
    return v.asString();
}

// Tests presence, not type: {"object":5} has a target, and targetObject then rejects it with a
// reason.
bool hasTarget(const Dyn& cmd) { return cmd.find("object") || cmd.find("id"); }

namespace {
// Inactive objects are usable; activity matters only as a preference in targetComponent.
bool usable(const engine::GameObject& g) { return g.alive() && !g.destroyed(); }

// Matches parts[i] and onward among the children of g, depth first. It backtracks: for "A/B/C"
// with two children named B, a first B without a C does not stop the second from being tried.
engine::GameObject* descend(engine::GameObject& g, const std::vector<std::string_view>& parts, size_t i) {
    if (i == parts.size()) return &g;
    for (engine::Transform* ch : g.transform().children()) {
        engine::GameObject& c = ch->gameObject();
        if (usable(c) && c.name() == parts[i])
            if (auto* found = descend(c, parts, i + 1)) return found;
    }
    return nullptr;
}

bool matches(const engine::Component& c, std::string_view type) {
    return c.alive() && c.typeInfo().isA(type);
}

// With several matching components on the object, the first in its list is taken.
engine::Component* componentOn(const engine::GameObject& g, std::string_view type) {
    for (const auto& c : g.components())
        if (matches(*c, type)) return c.get();
    return nullptr;
}
} // namespace

engine::GameObject* resolvePath(const engine::World& world, std::string_view path) {
    // A leading "/" asks for a root object only.
    const bool rooted = !path.empty() && path.front() == '/';
    if (rooted) path.remove_prefix(1);
    std::vector<std::string_view> parts;
    // "Canvas/Menu" gives two parts. The loop always adds at least one, so parts[0] exists; an
    // empty path, "/" alone and "a//b" each yield an empty part and are refused below.
    for (size_t start = 0;;) {
        size_t slash = path.find('/', start);
        parts.push_back(
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    for (auto p : parts)
        if (p.empty()) return nullptr;
    for (const auto& scene : world.scenes()) {
        if (!scene.loaded) continue;
        for (engine::GameObject* root : scene.roots)
            if (usable(*root) && root->name() == parts[0])
                if (auto* found = descend(*root, parts, 1)) return found;
    }
    // Only a plain single name goes on to the search at any depth. "Player/Gun" without a match
    // ends here, while "Gun" is looked for in the whole world.
    if (rooted || parts.size() != 1) return nullptr;
    engine::GameObject* found = nullptr;
    // The callback cannot stop the walk, so the test of found keeps the first match from being
    // overwritten by later ones.
    world.forEachObject([&](engine::GameObject& g) {
        if (!found && usable(g) && g.name() == parts[0]) found = &g;
    });
    return found;
}

engine::GameObject& targetObject(const Dyn& cmd, const engine::World& world) {
    // When both "id" and "object" are given, the id decides and the path is not looked at.
    if (const Dyn* id = cmd.find("id")) {
        // Checked before the cast to unsigned, where -1 would turn into 18446744073709551615.
        if (!id->isInt() || id->asInt() <= 0) throw CommandError("\"id\" must be a positive whole number");
        engine::GameObject* g = world.findById(uint64_t(id->asInt()));
        if (!g || !usable(*g)) throw CommandError("no object with id " + std::to_string(id->asInt()));
        return *g;
    }
    const Dyn* path = cmd.find("object");
    if (!path) throw CommandError("missing field \"object\" (or \"id\")");
    if (!path->isString()) throw CommandError("\"object\" must be a path string");
    engine::GameObject* g = resolvePath(world, path->asString());
    if (!g) throw CommandError("no object at path \"" + path->asString() + "\"");
    return *g;
}

engine::Component& targetComponent(const Dyn& cmd, const engine::World& world) {
    const std::string& type = requireString(cmd, "component");
    // With a target, the component must sit on that very object; its children are not searched.
    if (hasTarget(cmd)) {
        engine::GameObject& g = targetObject(cmd, world);
        if (engine::Component* c = componentOn(g, type)) return *c;
        throw CommandError("object \"" + g.path() + "\" has no component " + type);
    }
    engine::Component* active = nullptr;
    engine::Component* inactive = nullptr;
    world.forEachObject([&](engine::GameObject& g) {
        // Once an active match is found, later objects are skipped. If an inactive object comes
        // first and an active one second, the active one wins; among inactive ones the first is
        // kept.
        if (active || !usable(g)) return;
        if (engine::Component* c = componentOn(g, type)) {
            if (g.activeInHierarchy())
                active = c;
            else if (!inactive)
                inactive = c;
        }
    });
    if (active) return *active;
    if (inactive) return *inactive;
    throw CommandError("no component " + type + " in the loaded scenes");
}

bool nearlyEqual(const Dyn& a, const Dyn& b) {
    // Integers and fractions compare alike: 1 equals 1.00005 but not 1.0002. The tolerance is
    // absolute, so large values get no more slack than small ones.
    if (a.isNumber() && b.isNumber()) return std::fabs(a.asDouble() - b.asDouble()) <= 1e-4;
    if (a.isArray() && b.isArray()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!nearlyEqual(a.items()[i], b.items()[i])) return false;
        return true;
    }
    if (a.isObject() && b.isObject()) {
        if (a.size() != b.size()) return false;
        // The size test above catches a key that only b has; this loop catches one that only a
        // has. Key order does not matter.
        for (const auto& [k, v] : a.fields()) {
            const Dyn* other = b.find(k);
            if (!other || !nearlyEqual(v, *other)) return false;
        }
        return true;
    }
    // Strings, booleans, null and values of different kinds must be exactly equal.
    return a == b;
}

} // namespace app
