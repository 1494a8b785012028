#pragma once
// One run of the game: saved state, the world with the game's build table, and either a free run
// (for --seconds, --frames or until quit) or an automation script, then the final state dump.
#include "app/Options.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "engine/prefs/DataDir.h"

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <vector>

namespace app {

class App {
public:
    // `in` is read when the script is "-"; answers go to `out`, reasons for failing to `err`.
    App(Options options, std::istream& in, std::ostream& out, std::ostream& err);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The scenes to build (the game's own unless replaced before run()).
    void setBuildTable(std::vector<engine::SceneInfo> table) { table_ = std::move(table); }
    // The folder of asset files (the game's own unless replaced before run()).
    void setAssetDir(std::filesystem::path dir) { assetDir_ = std::move(dir); }

    // Runs to the end and returns the exit status: 0 normal end, 1 a failed command, a feature
    // that is not there or a data folder another game is using, 2 a script that cannot be read.
    int run();

    // The running world (valid during and after run(), until the App goes).
    engine::World* world() { return world_.get(); }

    // Ends the run after the current frame (the app's signal handlers use it).
    static void requestStop();

private:
    // False (with the reason on `err`) when the run cannot start.
    bool setUp();
    bool stepFrame();
    bool ending() const;
    int runScript(std::istream& script);
    void runFree();
    bool finalDump();

    Options options_;
    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    std::vector<engine::SceneInfo> table_;
    std::filesystem::path assetDir_;
    std::unique_ptr<engine::DataDirLock> dataLock_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::platform::Display> display_; // window or offscreen surface; none headless
    std::chrono::steady_clock::time_point nextFrame_{};
    bool stopped_ = false;
};

// The whole program after main(): parses the arguments, runs, returns the exit status.
int runMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace app
