#pragma once
// The analytics service: custom events by name, each appended as one JSON line to
// analytics.jsonl in the data folder and written to the log.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Analytics {
public:
    // Appends to `dir`/analytics.jsonl from now on (creating the folder if needed). Returns false,
    // with one log line, when the file cannot be opened; events are then only logged.
    static bool open(const std::filesystem::path& dir);
    static void close();
    static const std::filesystem::path& filePath();

    static void customEvent(std::string_view name);

    // The latest event names sent during this run (a few hundred), oldest first.
    static std::vector<std::string> sent();
    static void reset(); // forgets the sent list and closes the file
};

} // namespace engine
