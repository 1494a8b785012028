#include "engine/services/Analytics.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <deque>
#include <fstream>
#include <system_error>

namespace engine {
namespace {
// Events are kept for tests and the state of this run; the file holds every one.
constexpr size_t kKept = 256;

struct AnalyticsState {
    std::filesystem::path path;
    std::ofstream file;
    std::deque<std::string> sent; // the latest kKept only: every level load sends one
};
AnalyticsState& state() {
    static AnalyticsState s;
    return s;
}
} // namespace

bool Analytics::open(const std::filesystem::path& dir) {
    auto& s = state();
    close();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const auto path = dir / "analytics.jsonl";
    s.file.open(path, std::ios::app);
    if (!s.file) {
        log("Analytics: cannot write " + path.string() + ", events go to the log only");
        s.file = std::ofstream();
        return false;
    }
    s.path = path;
    return true;
}

void Analytics::close() {
    auto& s = state();
    if (s.file.is_open()) s.file.close();
    s.file = std::ofstream();
    s.path.clear();
}

const std::filesystem::path& Analytics::filePath() { return state().path; }

void Analytics::customEvent(std::string_view name) {
    auto& s = state();
    s.sent.emplace_back(name);
    if (s.sent.size() > kKept) s.sent.pop_front();
    log("Analytics event: " + std::string(name));
    if (!s.file.is_open()) return;
    nlohmann::json line;
    line["event"] = std::string(name);
    line["unixTime"] =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    if (auto* w = World::currentOrNull()) {
        line["frame"] = w->time().frameCount;
        line["realtime"] = w->time().realtimeSinceStartup;
    }
    // dump() escapes quotes and control characters, so any name stays one valid line.
    s.file << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    s.file.flush();
}

std::vector<std::string> Analytics::sent() { return {state().sent.begin(), state().sent.end()}; }

void Analytics::reset() {
    close();
    state().sent.clear();
}

} // namespace engine
