#pragma once
// The command line of highway-gunner.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class Video { Window, Offscreen, None };

struct Options {
    Video video = Video::Window;
    bool fast = false;               // virtual clock advanced by dt, never sleeps
    std::optional<double> seconds;   // run length without a script
    std::optional<long long> frames; // run length without a script
    double dt = 1.0 / 60.0;
    bool dtGiven = false;
    int width = 1280, height = 720; // of the window or the offscreen picture
    std::optional<uint64_t> seed;
    std::optional<std::string> dataDir;
    bool autopilot = false;
    std::optional<std::string> script; // a file, or "-" for standard input
    std::optional<std::string> screenshot;
    std::optional<std::string> dumpState; // a file, or "-" for standard output
    bool help = false;
};

struct ParsedOptions {
    Options options;
    std::string error; // empty when the command line is good

    bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. Both "--dt 0.02" and "--dt=0.02" are accepted.
ParsedOptions parseOptions(const std::vector<std::string>& args);

std::string usage();

} // namespace app
