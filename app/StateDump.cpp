/*
 * Takes a snapshot of a world as one Dyn tree and writes such trees to disk as JSON. stateDump
 * collects the clock, the scene table, the saved values and the resources, then passes each living
 * root of a loaded scene to objectDump. That function describes one object and calls itself for
 * the children, so nesting in the output mirrors the transform hierarchy. The world is only read
 * through const references, and writeJsonFile is a separate step that accepts any value.
 */
#include "app/StateDump.h"

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Prefs.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace app {

using engine::Dyn;

namespace {
// The last line assumes a string once int and float are ruled out; std::get throws if the variant
// holds some other alternative.
Dyn prefValue(const engine::PrefValue& v) {
    if (auto* i = std::get_if<int>(&v)) return Dyn(*i);
    if (auto* f = std::get_if<float>(&v)) return Dyn(*f);
    return Dyn(std::get<std::string>(v));
}
} // namespace

Dyn objectDump(const engine::GameObject& go) {
    const engine::Transform& t = go.transform();
    Dyn o = Dyn::object();
    o.set("id", Dyn(go.id()));
    o.set("name", Dyn(go.name()));
    o.set("tag", Dyn(go.tag()));
    o.set("layer", Dyn(go.layer()));
    o.set("active", Dyn(go.activeSelf()));
    o.set("activeInHierarchy", Dyn(go.activeInHierarchy()));
    o.set("position", engine::toDyn(t.position()));
    o.set("rotation", engine::toDyn(t.eulerAngles()));
    // This is the local scale, so a parent's scale is not folded into the number.
    o.set("scale", engine::toDyn(t.localScale()));
    Dyn components = Dyn::array();
    for (const auto& c : go.components()) {
        // Components that are no longer alive are left out, while disabled ones stay and show it
        // in "enabled".
        if (!c->alive()) continue;
        Dyn entry = Dyn::object();
        entry.set("type", Dyn(c->typeInfo().name));
        entry.set("enabled", Dyn(c->enabled()));
        Dyn fields = Dyn::object();
        const engine::Component* base = c.get();
        // The type's field table drives this loop, so a newly registered field appears in the dump
        // without a change here.
        for (const auto& f : c->typeInfo().fields)
            fields.set(f.name, f.get(base));
        entry.set("fields", std::move(fields));
        components.push(std::move(entry));
    }
    o.set("components", std::move(components));
    Dyn children = Dyn::array();
    // A child that is not alive is dropped with everything below it. Inactive children are kept;
    // "active" and "activeInHierarchy" tell them apart.
    for (const engine::Transform* ch : t.children())
        if (ch->gameObject().alive()) children.push(objectDump(ch->gameObject()));
    o.set("children", std::move(children));
    return o;
}

Dyn stateDump(const engine::World& world) {
    const engine::TimeState& time = world.time();
    Dyn d = Dyn::object();
    d.set("frame", Dyn(time.frameCount));
    d.set("time", Dyn(time.time));
    d.set("unscaledTime", Dyn(time.unscaledTime));
    d.set("timeScale", Dyn(time.timeScale));
    d.set("activeScene", Dyn(world.activeSceneIndex()));

    Dyn scenes = Dyn::array();
    const auto& table = world.buildTable();
    // Every row of the build table is listed, loaded or not, and "index" is the number that the
    // load command takes.
    for (size_t i = 0; i < table.size(); ++i) {
        Dyn s = Dyn::object();
        s.set("index", Dyn(i));
        s.set("name", Dyn(table[i].name));
        s.set("loaded", Dyn(world.isSceneLoaded(int(i))));
        scenes.push(std::move(s));
    }
    d.set("scenes", std::move(scenes));

    Dyn prefs = Dyn::object();
    for (const auto& [key, value] : engine::Prefs::entries())
        prefs.set(key, prefValue(value));
    d.set("prefs", std::move(prefs));

    d.set("resources", engine::Resources::dump());

    // Don't-destroy objects first, then each loaded scene in load order.
    Dyn objects = Dyn::array();
    for (const auto& scene : world.scenes()) {
        if (!scene.loaded) continue;
        for (const engine::GameObject* root : scene.roots)
            if (root->alive()) objects.push(objectDump(*root));
    }
    d.set("objects", std::move(objects));
    return d;
}

} // namespace app

namespace app {

bool writeJsonFile(const std::string& file, const engine::Dyn& value, std::string& error) {
    // Opening with trunc empties an existing file at once, so a write that fails later does not
    // leave the old contents in place.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << value.toJson() << '\n';
    // Output is buffered, so without this flush a full disk could go unnoticed until the stream
    // closes, after success was already reported.
    out.flush();
    if (!out) {
        error = "cannot write \"" + file + "\": " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace app
