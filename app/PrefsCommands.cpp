// The saved-state commands.
#include "app/Commands.h"
#include "engine/prefs/Prefs.h"

#include <limits>

namespace app::commands {

Dyn set(const Dyn& cmd, CommandContext&) {
    const std::string& key = requireString(cmd, "key");
    const Dyn* i = cmd.find("int");
    const Dyn* f = cmd.find("float");
    const Dyn* s = cmd.find("string");
    // Each comparison yields 0 or 1, so the sum counts the value fields present: none gives 0,
    // "int" together with "float" gives 2, and both are refused before anything is stored.
    if ((i != nullptr) + (f != nullptr) + (s != nullptr) != 1)
        throw CommandError("set takes exactly one of \"int\", \"float\" or \"string\"");
    bool saved = true;
    if (i) {
        // The type is tested before asInt() is read, and the range before the cast below, so
        // 2147483648 is refused instead of being narrowed to another number.
        if (!i->isInt() || i->asInt() < std::numeric_limits<int>::min() ||
            i->asInt() > std::numeric_limits<int>::max())
            throw CommandError("\"int\" must be a whole number that fits an int");
        saved = engine::Prefs::setInt(key, int(i->asInt()));
    } else if (f) {
        saved = engine::Prefs::setFloat(key, requireFloat(cmd, "float"));
    } else {
        if (!s->isString()) throw CommandError("\"string\" must be a string");
        saved = engine::Prefs::setString(key, s->asString());
    }
    // The game goes on with the value, but the driver must know it will not outlive the run.
    if (!saved)
        throw CommandError("\"" + key + "\" could not be saved (" + engine::Prefs::store().lastWriteError() +
                           "); the game keeps it only until it quits");
    return Dyn::object();
}

Dyn get(const Dyn& cmd, CommandContext&) {
    const std::string& key = requireString(cmd, "key");
    // An unknown key is not an error: the loop then finds nothing and the reply carries this
    // default-constructed value.
    Dyn value;
    // The stored type is unknown to the caller, so the entries are scanned and the variant's
    // alternative picks the type of the reply.
    for (const auto& [k, v] : engine::Prefs::entries()) {
        if (k != key) continue;
        if (auto* iv = std::get_if<int>(&v))
            value = Dyn(*iv);
        else if (auto* fv = std::get_if<float>(&v))
            value = Dyn(*fv);
        else
            value = Dyn(std::get<std::string>(v));
    }
    Dyn o = Dyn::object();
    o.set("key", Dyn(key));
    o.set("value", std::move(value));
    return o;
}

} // namespace app::commands
