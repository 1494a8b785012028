/*
 * Keeps the asset cache behind Resources::load(): one map from resource path to entry, holding
 * failures as well as successes. A load looks in the map first, then reads and parses the file,
 * and stores the outcome. Every failure is logged here and reaches the caller as an empty result.
 */
#include "engine/core/Resources.h"

#include "engine/core/Log.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {
namespace {
std::filesystem::path& rootDir() {
    static std::filesystem::path root = "assets";
    return root;
}

// A resource path names a file below the assets folder and nothing outside it.
bool safePath(std::string_view path) {
    // Joining a path with a leading slash would replace the assets folder instead of extending it.
    if (path.empty() || path.front() == '/') return false;
    std::filesystem::path p{std::string(path)};
    // Compares whole path parts, so "cars/../x" is refused while "cars/..x" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
} // namespace

// Setting the same folder again keeps the cache. The comparison has to come before the assignment,
// which overwrites the old folder.
void Resources::setRoot(std::filesystem::path dir) {
    // What was read (or found missing) in another folder says nothing about this one.
    if (dir != rootDir()) entries().clear();
    rootDir() = std::move(dir);
}
const std::filesystem::path& Resources::root() { return rootDir(); }

std::map<std::string, Resources::Entry, std::less<>>& Resources::entries() {
    // std::less<> lets find() search by string_view without building a string.
    static std::map<std::string, Entry, std::less<>> e;
    return e;
}

const Resources::Entry* Resources::find(std::string_view path) {
    auto& e = entries();
    auto it = e.find(path);
    return it == e.end() ? nullptr : &it->second;
}

void Resources::keep(std::string_view path, Entry e) { entries()[std::string(path)] = std::move(e); }

std::optional<Dyn> Resources::readFile(std::string_view path) {
    if (!safePath(path)) {
        log("Resource \"" + std::string(path) + "\" couldn't be loaded: not a path inside the assets folder");
        return std::nullopt;
    }
    const std::filesystem::path file = root() / (std::string(path) + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log("Resource \"" + std::string(path) + "\" couldn't be loaded: " + file.string() + " is missing");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        // The parser reports bad JSON by throwing; the handler turns that into a log line and an
        // empty result.
        return Dyn::parseJson(text.str());
    } catch (const std::exception& e) {
        malformed(path, e.what());
        return std::nullopt;
    }
}

void Resources::malformed(std::string_view path, const std::string& why) {
    log("Resource \"" + std::string(path) + "\" couldn't be loaded: " +
        (root() / (std::string(path) + ".json")).string() + " is malformed (" + why + ")");
}

void Resources::wrongType(std::string_view path) {
    log("Resource \"" + std::string(path) + "\" was already loaded as another type");
}

Dyn Resources::dump() {
    Dyn out = Dyn::object();
    // Failed loads stay in the map without an object, so they are left out here.
    for (const auto& [path, e] : entries())
        if (e.object && e.dump) out.set(path, e.dump());
    return out;
}

// The map owns the assets, so pointers handed out by load() dangle after this.
void Resources::clear() { entries().clear(); }

} // namespace engine
