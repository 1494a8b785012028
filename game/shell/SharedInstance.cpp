/*
 * Finds a component by type name at run time, then calls an operation on it or follows one of its
 * reference fields. callShared and sharedObjectField search anew through findShared on each use,
 * so no pointer is kept between calls.
 */
#include "game/shell/SharedInstance.h"

namespace game {

engine::Component* findShared(std::string_view typeName) {
    auto* world = engine::World::currentOrNull();
    if (!world) return nullptr;
    engine::Component* found = nullptr;
    uint64_t newest = 0;
    world->forEachObject([&](engine::GameObject& go) {
        // The highest object id wins whatever order the objects are visited in: with matches on
        // ids 4 and 9, the one on 9 is returned.
        if (go.destroyed() || (found && go.id() < newest)) return;
        for (auto* c : go.getComponents<engine::Component>())
            if (c->typeInfo().name == typeName) {
                // The loop does not stop here, so of two matches on one object the later in the
                // list is kept.
                found = c;
                newest = go.id();
            }
    });
    return found;
}

bool callShared(std::string_view typeName, std::string_view op, const std::vector<engine::Value>& args) {
    auto* c = findShared(typeName);
    if (!c) {
        engine::log(std::string(typeName) + "." + std::string(op) + ": there is no " + std::string(typeName) +
                    " in the loaded scenes");
        return false;
    }
    std::string error;
    if (!c->call(op, args, nullptr, &error)) {
        engine::log(std::string(typeName) + "." + std::string(op) + ": " + error);
        return false;
    }
    return true;
}

engine::GameObject* sharedObjectField(std::string_view typeName, std::string_view field) {
    auto* c = findShared(typeName);
    if (!c) {
        engine::log(std::string(typeName) + "." + std::string(field) + ": there is no " +
                    std::string(typeName) + " in the loaded scenes");
        return nullptr;
    }
    const auto* f = c->typeInfo().findField(field);
    if (!f) return nullptr;
    const engine::Dyn value = f->get(static_cast<const engine::Component*>(c));
    // A set reference reads as an object with a numeric "id"; any other shape counts as empty and
    // gives null.
    const engine::Dyn* id = value.isObject() ? value.find("id") : nullptr;
    if (!id || !id->isNumber()) return nullptr;
    return c->gameObject().world().findById(uint64_t(id->asInt()));
}

} // namespace game
