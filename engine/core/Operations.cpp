/*
 * Finds component types and templates by name, and turns Dyn data into vectors, colours and
 * templates. Types register during static initialisation with a function that builds their table,
 * so the table itself can wait until it is asked for. One short name may hold several types:
 * findTypeInfo() then gives null and typeNameClashes() reports them. Templates have a registry of
 * their own, which the Template conversion reads.
 */
#include "engine/core/Operations.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

#include <cxxabi.h>
#include <map>
#include <memory>
#include <typeindex>

namespace engine {

// The result points into the operations vector, so adding an operation to the table can invalidate
// it.
const OperationInfo* TypeInfo::findOperation(std::string_view op) const {
    // Later entries override inherited ones, so search from the back.
    for (auto it = operations.rbegin(); it != operations.rend(); ++it)
        if (it->name == op) return &*it;
    return nullptr;
}

// When two entries share a name the later one wins; null when there is none.
const FieldInfo* TypeInfo::findField(std::string_view field) const {
    for (auto it = fields.rbegin(); it != fields.rend(); ++it)
        if (it->name == field) return &*it;
    return nullptr;
}

bool TypeInfo::isA(std::string_view typeName) const {
    // Follows base, which inherit() sets; a class that does not call inherit() ends the chain.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t->name == typeName) return true;
    return false;
}

namespace {
struct NamedType {
    // Tells a repeated registration of one class from a different class with the same short name.
    std::type_index type;
    std::string fullName;
    const TypeInfo& (*make)();
};
// Filled during static initialisation, so reached through a function-local static.
std::map<std::string, std::vector<NamedType>, std::less<>>& typeNames() {
    static std::map<std::string, std::vector<NamedType>, std::less<>> t;
    return t;
}
std::string demangled(const std::type_info& t) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status),
                                             std::free);
    return status == 0 && d ? d.get() : t.name();
}
std::map<std::string, Template, std::less<>>& templates() {
    static std::map<std::string, Template, std::less<>> t;
    return t;
}
} // namespace

namespace detail {
std::string shortTypeName(const std::type_info& t) {
    const std::string n = demangled(t);
    // Drop namespaces, keep the class name as the game knows it.
    size_t depth = 0, cut = 0;
    // "one::Twin" sets cut to 5 and gives "Twin". Colons inside angle brackets are passed over, so
    // "a::Box<b::Item>" gives "Box<b::Item>".
    for (size_t i = 0; i < n.size(); ++i) {
        if (n[i] == '<')
            ++depth;
        else if (n[i] == '>')
            --depth;
        else if (depth == 0 && n[i] == ':' && i + 1 < n.size() && n[i + 1] == ':')
            cut = i + 2;
    }
    return n.substr(cut);
}
// The result is always true; it exists so that a static bool can be initialised by the call.
bool registerTypeName(const std::type_info& t, const TypeInfo& (*make)()) {
    auto& entries = typeNames()[shortTypeName(t)];
    for (const auto& e : entries)
        if (e.type == std::type_index(t)) return true; // the same class, seen from another file
    entries.push_back({std::type_index(t), demangled(t), make});
    return true;
}
} // namespace detail

const TypeInfo* findTypeInfo(std::string_view name) {
    auto it = typeNames().find(name);
    // A shared name counts as not found, rather than picking whichever type registered first.
    if (it == typeNames().end() || it->second.size() != 1) return nullptr;
    return &it->second.front().make();
}

std::vector<const TypeInfo*> componentTypes() {
    // Collected first: building a table may name a base type for the first time.
    std::vector<const TypeInfo& (*)()> makers;
    // Map order gives the name order; types that share a name follow in order of registration.
    for (const auto& [name, entries] : typeNames())
        for (const auto& e : entries)
            makers.push_back(e.make);
    std::vector<const TypeInfo*> out;
    for (auto make : makers)
        out.push_back(&make());
    return out;
}

std::vector<std::string> typeNameClashes() {
    std::vector<std::string> out;
    for (const auto& [name, entries] : typeNames()) {
        if (entries.size() < 2) continue;
        std::string line = "two component types are named \"" + name + "\": ";
        if (entries.size() > 2)
            line = std::to_string(entries.size()) + " component types are named \"" + name + "\": ";
        // Three entries read "a::Twin, b::Twin and c::Twin": the last one gets " and ", those
        // between get a comma.
        for (size_t i = 0; i < entries.size(); ++i)
            line += (i == 0 ? "" : i + 1 == entries.size() ? " and " : ", ") + entries[i].fullName;
        out.push_back(std::move(line));
    }
    return out;
}

Dyn objectIdentity(const GameObject* go) {
    // A null or dead object becomes an empty Dyn, not an object with empty fields.
    if (!go || !go->alive()) return Dyn();
    Dyn o = Dyn::object();
    o.set("id", Dyn(go->id()));
    o.set("path", Dyn(go->path()));
    return o;
}
// These overloads let the same call take an object, component or transform pointer; null stays
// null.
const GameObject* ownerObject(const GameObject* go) { return go; }
const GameObject* ownerObject(const Component* c) { return c ? &c->gameObject() : nullptr; }
const GameObject* ownerObject(const Transform* t) { return t ? &t->gameObject() : nullptr; }

bool fromDyn(const Dyn& d, Vector3& v) {
    // A wrong length leaves v as it was, as in the overloads below.
    if (!d.isArray() || d.size() != 3) return false;
    v = {float(d.items()[0].asDouble()), float(d.items()[1].asDouble()), float(d.items()[2].asDouble())};
    return true;
}
bool fromDyn(const Dyn& d, Vector2& v) {
    if (!d.isArray() || d.size() != 2) return false;
    v = {float(d.items()[0].asDouble()), float(d.items()[1].asDouble())};
    return true;
}
bool fromDyn(const Dyn& d, Color& v) {
    if (!d.isArray() || (d.size() != 3 && d.size() != 4)) return false;
    const auto& i = d.items();
    // With three numbers the fourth component becomes 1.
    v = {float(i[0].asDouble()), float(i[1].asDouble()), float(i[2].asDouble()),
         d.size() == 4 ? float(i[3].asDouble()) : 1.f};
    return true;
}

// Registering a name again overwrites the entry in place, so pointers from findTemplate() stay
// valid but see the new content.
void registerTemplate(const Template& t) { templates()[t.name] = t; }
const Template* findTemplate(std::string_view name) {
    auto it = templates().find(name);
    return it == templates().end() ? nullptr : &it->second;
}
bool fromDyn(const Dyn& d, Template& t) {
    // Null is accepted and clears t, while an unknown name fails and leaves t alone. A template
    // must therefore be registered before data that names it is read.
    if (d.isNull()) return t = Template{}, true;
    if (!d.isString()) return false;
    const Template* found = findTemplate(d.asString());
    if (!found) return false;
    t = *found;
    return true;
}

} // namespace engine
