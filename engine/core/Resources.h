#pragma once
// Assets loaded by resource path: assets/<path>.json, read once and kept for the whole run (the
// car list, the driving-rules settings, the level table). A record type lists its fields once in
// describe(FieldList<R, R>&); the same list fills it from the file and shows it in the state dump.
#include "engine/core/Operations.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

class Resources {
public:
    // The folder that holds the asset files. The app points it at the game's assets; tests point
    // it at a folder of their own. A new folder forgets every asset loaded from the old one.
    static void setRoot(std::filesystem::path dir);
    static const std::filesystem::path& root();

    // The asset at `path`, loaded on first use. Null, with one log line, when the file is missing,
    // is not JSON or does not fit T; that answer is kept too, so the log says it once.
    template <Record T> static T* load(std::string_view path) {
        if (const Entry* e = find(path)) {
            if (e->type != &typeid(T)) {
                wrongType(path);
                return nullptr;
            }
            return static_cast<T*>(e->object.get());
        }
        std::shared_ptr<T> loaded;
        if (std::optional<Dyn> d = readFile(path)) {
            auto t = std::make_shared<T>();
            if (fromDyn(*d, *t))
                loaded = std::move(t);
            else
                malformed(path, "its fields do not fit " + detail::shortTypeName(typeid(T)));
        }
        T* raw = loaded.get();
        Entry e;
        e.type = &typeid(T);
        e.object = loaded;
        if (raw) e.dump = [raw] { return toDyn(*raw); };
        keep(path, std::move(e));
        return raw;
    }

    // Every asset loaded so far, keyed by its path, with its registered fields.
    static Dyn dump();
    // Forgets every loaded asset (the start of a new run, tests).
    static void clear();

private:
    struct Entry {
        const std::type_info* type = nullptr;
        std::shared_ptr<void> object; // empty when the load failed
        std::function<Dyn()> dump;
    };
    static std::map<std::string, Entry, std::less<>>& entries();
    static const Entry* find(std::string_view path);
    static void keep(std::string_view path, Entry e);
    static std::optional<Dyn> readFile(std::string_view path);
    static void malformed(std::string_view path, const std::string& why);
    static void wrongType(std::string_view path);
};

} // namespace engine
