#include "GameRunner.h"

#include "support/TestWorld.h"

#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace scenario {

const nlohmann::json& Run::line(int n) const {
    static const nlohmann::json empty = nlohmann::json::object();
    for (const auto& a : answers)
        if (a.value("line", 0) == n) return a;
    return empty;
}

Run runGame(const std::vector<nlohmann::json>& commands) {
    TempDir dir;
    return runGame(commands, (dir.path() / "data").string());
}

Run runGame(const std::vector<nlohmann::json>& commands, const std::string& dataDir) {
    TempDir dir;
    const auto script = dir.path() / "script.jsonl";
    {
        std::ofstream out(script);
        for (const auto& c : commands)
            out << c.dump() << '\n';
    }
    const std::string cmd = std::string(HG_GAME_BINARY) + " --video none --fast --seed 7 --data-dir '" +
                            dataDir + "' --script '" + script.string() + "' 2>&1";
    Run run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return run;
    char buf[65536];
    std::string pending;
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
        run.output.append(buf, n);
    const int rc = pclose(pipe);
    run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    size_t start = 0;
    while (start < run.output.size()) {
        size_t end = run.output.find('\n', start);
        if (end == std::string::npos) end = run.output.size();
        const std::string text = run.output.substr(start, end - start);
        start = end + 1;
        if (text.empty() || text.front() != '{') continue; // log lines on stderr
        auto j = nlohmann::json::parse(text, nullptr, false);
        if (!j.is_discarded() && j.contains("line")) run.answers.push_back(std::move(j));
    }
    return run;
}

namespace {
void collect(const nlohmann::json& list, std::vector<const nlohmann::json*>& out) {
    for (const auto& o : list) {
        out.push_back(&o);
        if (o.contains("children")) collect(o["children"], out);
    }
}
} // namespace

std::vector<const nlohmann::json*> allObjects(const nlohmann::json& dump) {
    std::vector<const nlohmann::json*> out;
    if (dump.contains("objects")) collect(dump["objects"], out);
    return out;
}

const nlohmann::json* findObject(const nlohmann::json& dump, const std::string& name) {
    for (const auto* o : allObjects(dump))
        if ((*o)["name"] == name) return o;
    return nullptr;
}

const nlohmann::json* component(const nlohmann::json& object, const std::string& type) {
    for (const auto& c : object["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

std::vector<int> loadedScenes(const nlohmann::json& dump) {
    std::vector<int> out;
    for (const auto& s : dump["scenes"])
        if (s.value("loaded", false)) out.push_back(s["index"].get<int>());
    return out;
}

} // namespace scenario
