// Cold start: from launching the game headless to the answer after its first main-menu frame, a
// fresh process (and a fresh data folder) each time, as a player's first tap on the icon would be.
// After the timed frame (and outside the time) the run must show the real menu: the consent panel
// answers a tap and the garage's turntable stands ready, or the figure is refused.
#include "GameProcess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

void BM_ColdStart(benchmark::State& state) {
    const auto root =
        std::filesystem::temp_directory_path() / ("hg-cold-start-" + std::to_string(::getpid()));
    double totalMs = 0;
    int launches = 0;
    for (auto _ : state) {
        const auto dir = root / std::to_string(launches);
        std::filesystem::create_directories(dir);
        const auto t0 = Clock::now();
        app_tests::GameProcess game(
            {"--video", "none", "--fast", "--seed", "1", "--data-dir", dir.string(), "--script", "-"});
        game.writeLine(R"({"cmd":"frames","n":1})");
        const auto answer = game.readLine();
        const auto t1 = Clock::now();
        if (!answer || answer->find("\"ok\":true") == std::string::npos) {
            state.SkipWithError("the game did not answer its first frame");
            break;
        }
        game.writeLine(R"({"cmd":"tap","object":"PrivacyPolicyPanel/Box/AcceptButton"})");
        const auto tapped = game.readLine();
        game.writeLine(R"({"cmd":"find","component":"RotateCar"})");
        const auto turntable = game.readLine();
        if (!tapped || tapped->find("\"ok\":true") == std::string::npos || !turntable ||
            turntable->find("GaragePlatform/Turntable") == std::string::npos) {
            state.SkipWithError("the first frame did not show the real main menu");
            break;
        }
        game.wait();
        totalMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        ++launches;
    }
    std::filesystem::remove_all(root);
    if (launches > 0) state.counters["cold_start_ms"] = totalMs / launches;
}
BENCHMARK(BM_ColdStart)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace
