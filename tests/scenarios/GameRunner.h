#pragma once
// Runs the real game binary headless on an automation script and collects its answers.
#include <nlohmann/json.hpp>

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

// Every object of the dump's tree, depth first.
std::vector<const nlohmann::json*> allObjects(const nlohmann::json& dump);
const nlohmann::json* findObject(const nlohmann::json& dump, const std::string& name);
const nlohmann::json* component(const nlohmann::json& object, const std::string& type);
// Indices of the loaded scenes.
std::vector<int> loadedScenes(const nlohmann::json& dump);

} // namespace scenario
