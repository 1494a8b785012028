/*
 * Starts the game binary as a child process, feeds it JSON commands one per line, and picks the
 * answers out of its mixed output: lines that begin with a brace, parse as JSON and hold "line".
 * runGame writes the whole script first and reads until the game closes its output, while Session
 * keeps two pipes open and trades one command for one answer. allObjects, findObject and component
 * return pointers into the dump they are given, so the dump must outlive them.
 */
#include "GameRunner.h"

#include "support/TestWorld.h"

#include <cstdio>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace scenario {

// The shared empty object is static so that the returned reference outlives the call; a hit refers
// into answers and lives as long as the Run.
const nlohmann::json& Run::line(int n) const {
    static const nlohmann::json empty = nlohmann::json::object();
    for (const auto& a : answers)
        if (a.value("line", 0) == n) return a;
    return empty;
}

Run runGame(const std::vector<nlohmann::json>& commands) {
    // Lives until the inner call has returned, so the data folder exists for the whole run.
    TempDir dir;
    return runGame(commands, (dir.path() / "data").string());
}

Run runGame(const std::vector<nlohmann::json>& commands, const std::string& dataDir) {
    TempDir dir;
    const auto script = dir.path() / "script.jsonl";
    {
        // The inner block closes the stream, so the script is fully written out before the game
        // starts.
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
        // With exceptions off, a broken line gives a discarded value instead of ending the test.
        auto j = nlohmann::json::parse(text, nullptr, false);
        if (!j.is_discarded() && j.contains("line")) run.answers.push_back(std::move(j));
    }
    return run;
}

struct Session::Pipes {
    TempDir dir;
    pid_t pid = -1;
    FILE* toGame = nullptr;
    FILE* fromGame = nullptr;
};

Session::Session() : pipes_(std::make_unique<Pipes>()) {
    dataDir_ = (pipes_->dir.path() / "data").string();
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(out[1], 2);
        // A write end of the game's own input left open here would keep it from seeing end of
        // input.
        close(in[0]), close(in[1]), close(out[0]), close(out[1]);
        execl(HG_GAME_BINARY, HG_GAME_BINARY, "--video", "none", "--fast", "--seed", "7", "--data-dir",
              dataDir_.c_str(), "--script", "-", static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit leaves the stdio buffers copied from the parent
        // unflushed.
        _exit(127);
    }
    // With out[1] still open in the parent, finish would never read to the end.
    close(in[0]), close(out[1]);
    pipes_->pid = pid;
    pipes_->toGame = fdopen(in[1], "w");
    pipes_->fromGame = fdopen(out[0], "r");
}

Session::~Session() { finish(); }

nlohmann::json Session::send(const nlohmann::json& command) {
    if (!pipes_->toGame || !pipes_->fromGame) return nlohmann::json::object();
    std::string text = command.dump();
    text += '\n';
    // Without the flush the command could sit in the buffer while getline waits for its answer.
    if (fputs(text.c_str(), pipes_->toGame) < 0 || fflush(pipes_->toGame) != 0)
        return nlohmann::json::object();
    char* line = nullptr;
    size_t size = 0;
    nlohmann::json answer = nlohmann::json::object();
    while (getline(&line, &size, pipes_->fromGame) > 0) {
        const std::string got(line);
        output_ += got;
        if (got.empty() || got.front() != '{') continue; // a log line
        auto j = nlohmann::json::parse(got, nullptr, false);
        if (!j.is_discarded() && j.contains("line")) {
            answer = std::move(j);
            break;
        }
    }
    free(line);
    return answer;
}

int Session::finish() {
    // A second call, such as the destructor's, returns the stored status.
    if (pipes_->pid < 0) return status_;
    // Closing the input comes first: it ends the script, and the drain below waits for the game to
    // close its output.
    if (pipes_->toGame) fclose(pipes_->toGame);
    pipes_->toGame = nullptr;
    if (pipes_->fromGame) {
        char buf[4096];
        size_t n;
        // Drained before waitpid, since a game blocked on a full pipe would not exit.
        while ((n = fread(buf, 1, sizeof buf, pipes_->fromGame)) > 0)
            output_.append(buf, n);
        fclose(pipes_->fromGame);
        pipes_->fromGame = nullptr;
    }
    int rc = 0;
    waitpid(pipes_->pid, &rc, 0);
    pipes_->pid = -1;
    status_ = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return status_;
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

// With duplicate names the first in depth-first order wins.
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

std::vector<nlohmann::json> levelStart(int level, int controllerType, bool infinite) {
    const auto set = [](const char* key, int value) {
        return nlohmann::json{{"cmd", "set"}, {"key", key}, {"int", value}};
    };
    std::vector<nlohmann::json> out;
    for (auto [key, value] : {std::pair{"PrivacyPolicy", 100},
                              {"level", level},
                              {"Currentlevel", level},
                              {"CutScene", 50},
                              {"ControllerType", controllerType}})
        out.push_back(set(key, value));
    for (auto& c : loadLevel(infinite))
        out.push_back(std::move(c));
    return out;
}

std::vector<nlohmann::json> loadLevel(bool infinite) {
    return {
        {{"cmd", "frames"}, {"n", 2}},
        // After the menu's first frame, which clears it.
        {{"cmd", "set"}, {"key", "Infinite"}, {"int", infinite ? 1 : 0}},
        {{"cmd", "call"}, {"component", "GameManager"}, {"op", "LoadScene"}, {"args", {1, 7}}},
        {{"cmd", "seconds"}, {"s", 7.5}}, // the loading scene
    };
}

} // namespace scenario
