#pragma once
// Runs the real game binary headless on an automation script and collects its answers.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace scenario {

struct Run {
    int status = -1;
    std::vector<nlohmann::json> answers; // one per command, in order
    std::string output;                  // everything the game printed
    // The answer to the command on script line `line` (1-based); an empty object when missing.
    const nlohmann::json& line(int line) const;
};

// `commands` become the script's lines, in order. Runs with --video none --fast, a fresh data
// folder and a fixed seed.
Run runGame(const std::vector<nlohmann::json>& commands);
// The same on a data folder the caller keeps, so a second run finds what the first one saved.
Run runGame(const std::vector<nlohmann::json>& commands, const std::string& dataDir);

// A conversation with the running game (--script -): each command is answered before the next is
// sent, so a test can decide what to do from what the game says. Same flags as runGame.
class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    // The command's answer; an empty object once the game has ended.
    nlohmann::json send(const nlohmann::json& command);
    // Ends the game (the end of its script) and returns its exit status.
    int finish();
    const std::string& output() const { return output_; }

private:
    struct Pipes;
    std::unique_ptr<Pipes> pipes_;
    std::string dataDir_;
    std::string output_;
    int status_ = -1;
};

// Every object of the dump's tree, depth first.
std::vector<const nlohmann::json*> allObjects(const nlohmann::json& dump);
const nlohmann::json* findObject(const nlohmann::json& dump, const std::string& name);
const nlohmann::json* component(const nlohmann::json& object, const std::string& type);
// Indices of the loaded scenes.
std::vector<int> loadedScenes(const nlohmann::json& dump);

// The commands that take a game past its first-run questions into a run of `level` (infinity when
// `infinite`), steered by tilt (1) or the on-screen buttons (0), and through the loading scene; the
// run's own waits (count-in, first enemies) are the caller's.
std::vector<nlohmann::json> levelStart(int level, int controllerType, bool infinite = false);
// The second half of levelStart: from the menu into the run the saved state holds (a game that
// keeps its data folder from an earlier run), through the loading scene.
std::vector<nlohmann::json> loadLevel(bool infinite = false);

} // namespace scenario
