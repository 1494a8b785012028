/*
 * Carries one run of the game from command-line arguments to an exit status. runMain parses the
 * arguments and hands them to an App, whose run() first checks the options, opens the display and
 * the script file, and then calls setUp to reset the engine's shared state, open saved state and
 * build the world. After that either runScript feeds lines to an Automation or runFree loops;
 * runFree calls stepFrame directly, while script commands are lent it through their context.
 * stepFrame paces, advances and presents a frame and latches the end of the run in stopped_. The
 * final dump and screenshot are taken from the world as the run left it.
 */
#include "app/App.h"

#include "app/Automation.h"
#include "app/StateDump.h"
#include "app/StopSignals.h"
#include "content/Scenes.h"
#include "engine/core/AppSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Operations.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "game/shell/Product.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

namespace app {
namespace {
constexpr int kDefaultFrameRate = 60;

// An empty string and a lone "\r", the rest of an empty line in a CRLF script, both count as
// blank.
bool blank(const std::string& line) { return line.find_first_not_of(" \t\r\n") == std::string::npos; }
} // namespace

// The three streams are held by reference and must outlive the App. The scene table and asset
// folder set here are defaults, read by setUp, so a replacement has to come before run().
App::App(Options options, std::istream& in, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), in_(in), out_(out), err_(err), table_(content::buildTable()),
      assetDir_(HG_ASSET_DIR) {}

App::~App() {
    // The scenes go first: their components may still write saved state as they are torn down.
    world_.reset();
    engine::Prefs::close();
    engine::Analytics::close();
    // Released after Prefs and Analytics are closed, so that no other game can take the folder
    // while this one may still write to it.
    dataLock_.reset();
    engine::logging::setEcho(false);
}

void App::requestStop() { app::requestStop(); }

// Three sources can end a run: this App's own latch, the process-wide stop request, and a quit
// asked for by the game.
bool App::ending() const { return stopped_ || stopRequested() || engine::Application::quitRequested(); }

bool App::setUp() {
    // The stop request and the engine services are not owned by this App, so what an earlier run
    // in the same process left is cleared first. A stale stop request would make ending() true
    // before the first frame.
    clearStopRequest();
    engine::logging::clear();
    // Answers own standard output; log lines go to stderr only when no script is being answered.
    engine::logging::setEcho(!options_.script);
    engine::Application::reset();
    engine::Analytics::reset();
    engine::Input::reset();
    engine::Resources::clear();
    engine::Resources::setRoot(assetDir_);
    engine::AppSettings::setAutopilot(options_.autopilot);
    engine::AppSettings::setProductName(product::kTitle);
    // The test is for presence, not value, so --seed 0 is a fixed seed like any other; without the
    // flag the seed comes from random_device.
    engine::Random::seed(options_.seed ? *options_.seed : uint64_t(std::random_device{}()));

    std::filesystem::path dir = options_.dataDir ? std::filesystem::path(*options_.dataDir)
                                                 : engine::defaultDataDir(product::kDataFolder);
    // parseOptions refuses an empty --data-dir, so from the command line an empty path means there
    // is no default folder. Nothing is locked then, and Analytics is not opened.
    if (dir.empty()) {
        engine::Prefs::openInMemory();
        engine::log(
            "No data folder (neither XDG_DATA_HOME nor HOME is set): saved state lasts for this run only");
    } else {
        engine::DataDirLock::Outcome outcome{};
        std::string why;
        // The lock is sought before anything in the folder is opened. Taken ends the start-up
        // here; Unavailable is only logged and the run goes on without a lock.
        dataLock_ = engine::DataDirLock::acquire(dir, outcome, why);
        if (outcome == engine::DataDirLock::Outcome::Taken) {
            err_ << "highway-gunner: " << why
                 << "; one game at a time can use it (or pass another --data-dir)\n";
            return false;
        }
        if (outcome == engine::DataDirLock::Outcome::Unavailable)
            engine::log("Data folder \"" + dir.string() + "\": no lock can be made there (" + why +
                        "), so another game on the same folder would not be noticed");
        engine::Prefs::open(dir);
        engine::Analytics::open(dir);
    }

    // The clock, build table and display are all in place before scene 0 loads, so its components
    // start in a complete world.
    world_ = std::make_unique<engine::World>();
    if (options_.fast)
        world_->useVirtualClock(options_.dt);
    else
        world_->useRealClock();
    world_->setBuildTable(table_);
    if (display_) display_->attach(*world_);
    // An empty table is allowed and gives a world with no scene loaded.
    if (!table_.empty()) world_->loadSceneNow(0);
    // Pacing starts after the load, so a slow load does not count as lag on the first frame.
    nextFrame_ = std::chrono::steady_clock::now();
    return true;
}

bool App::stepFrame() {
    if (ending()) return stopped_ = true, false;
    if (!options_.fast) {
        // Real time: hold the game's target frame rate.
        int fps = engine::Application::targetFrameRate();
        // Zero or a negative rate means no usable target, and zero would divide by zero in the
        // period below.
        if (fps <= 0) fps = kDefaultFrameRate;
        const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / fps));
        // At 60 frames a second the period is about 16.7 ms. A frame due in 10 ms sleeps; one 5 ms
        // late runs at once and keeps its schedule, so the next wait is shorter; one 40 ms late
        // moves the schedule to now.
        const auto now = std::chrono::steady_clock::now();
        if (nextFrame_ > now)
            std::this_thread::sleep_until(nextFrame_);
        else if (now - nextFrame_ > period)
            nextFrame_ = now; // fell behind (a slow frame, a wait for input): do not race to catch up
        nextFrame_ += period;
    }
    // Closing the window ends the run like the end of a script: everything saved is already written.
    if (display_ && !display_->pumpEvents()) return stopped_ = true, false;
    world_->frame();
    if (display_) display_->present();
    // Asked again because the frame itself may have requested the end. That last frame has been
    // run and shown although false is returned.
    if (ending()) stopped_ = true;
    return !stopped_;
}

// Returns 1 at the first failed command and leaves the remaining lines unread; the end of the
// script, a quit command and a stop all return 0.
int App::runScript(std::istream& script) {
    CommandContext ctx;
    ctx.world = world_.get();
    ctx.stepFrame = [this] { return stepFrame(); };
    Automation automation(std::move(ctx));
    std::string line;
    int number = 0;
    // getline comes last in the condition, so after a quit or a stop no further line is waited for
    // on standard input.
    while (!automation.finished() && !ending() && std::getline(script, line)) {
        // Blank lines are counted too, so the number in an answer matches the line in the script.
        ++number;
        if (blank(line)) continue;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Answer a = automation.run(line, number);
        out_ << a.json.toJson() << '\n';
        // Flushed at each answer, so a driver on a pipe can read it before sending its next
        // command.
        out_.flush();
        if (!a.ok) {
            err_ << "line " << number << ": " << a.error << '\n';
            return 1;
        }
    }
    return 0;
}

void App::runFree() {
    // A count of 0 runs no frame at all. In the seconds loop, the 1e-9 absorbs rounding: 0.1 added
    // ten times in double gives 0.9999999999999999, which could otherwise cost a 1 second run an
    // eleventh frame.
    if (options_.frames) {
        for (long long i = 0; i < *options_.frames; ++i)
            if (!stepFrame()) break;
    } else if (options_.seconds) {
        // Run length counts unscaled time, so a paused game still ends on time.
        while (world_->time().unscaledTime < *options_.seconds - 1e-9)
            if (!stepFrame()) break;
    } else {
        while (stepFrame()) {
        }
    }
}

bool App::finalDump() {
    if (!options_.dumpState) return true;
    engine::Dyn d = stateDump(*world_);
    if (*options_.dumpState == "-") {
        out_ << d.toJson() << '\n';
        out_.flush();
        return true;
    }
    std::string error;
    if (writeJsonFile(*options_.dumpState, d, error)) return true;
    err_ << error << '\n';
    return false;
}

// Everything that can be refused from the options alone is checked before setUp, so such a failure
// leaves the data folder unlocked and unopened.
int App::run() {
    // Automation, messages and the dump reach components by their class name alone: two classes of
    // one name would answer for each other.
    if (const auto clashes = engine::typeNameClashes(); !clashes.empty()) {
        for (const auto& clash : clashes)
            err_ << "cannot start: " << clash << '\n';
        return 1;
    }
    // Nothing in the game takes the wheel yet; a run that silently ignored the flag would look
    // like an unattended drive that never happened.
    if (options_.autopilot) {
        err_ << "--autopilot is not available yet: nothing drives the player's car by itself\n";
        return 1;
    }
    // This check, with the failed-open return below, guarantees that display_ is set when the
    // screenshot is taken at the end.
    if (options_.screenshot && options_.video == Video::None) {
        err_ << "--screenshot needs a renderer: run with --video window or offscreen\n";
        return 2;
    }
    if (options_.video != Video::None) {
        std::string error;
        auto mode = options_.video == Video::Window ? engine::platform::VideoMode::Window
                                                    : engine::platform::VideoMode::Offscreen;
        display_ =
            engine::platform::Display::open(mode, options_.width, options_.height, &error, product::kTitle);
        if (!display_) {
            err_ << "cannot show the game: " << error << " (use --video offscreen or none)\n";
            return 1;
        }
    }

    // Declared at function level because script may point to it until runScript returns.
    std::ifstream file;
    std::istream* script = nullptr;
    if (options_.script) {
        if (*options_.script == "-") {
            script = &in_;
        } else {
            // Cleared so that an older error is not reported as the reason; the text is added only
            // when opening the file set errno.
            errno = 0;
            file.open(*options_.script);
            if (!file) {
                err_ << "script file '" << *options_.script << "' cannot be read"
                     << (errno ? std::string(": ") + std::strerror(errno) : std::string()) << '\n';
                return 2;
            }
            script = &file;
        }
    }

    if (!setUp()) return 1;
    int status = 0;
    if (script)
        status = runScript(*script);
    else
        runFree();
    // The dump is written even after a failed script, and its own failure changes the status only
    // when that is still 0, so the first failure decides.
    if (!finalDump() && status == 0) status = 1;
    if (options_.screenshot) {
        std::string error;
        if (!display_->screenshot(*options_.screenshot, &error)) {
            err_ << "--screenshot: " << error << '\n';
            if (status == 0) status = 1;
        }
    }
    return status;
}

// Bad arguments return 2 and --help returns 0 before any signal handler is installed or App built.
int runMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    ParsedOptions parsed = parseOptions(args);
    if (!parsed.ok()) {
        err << "highway-gunner: " << parsed.error << '\n';
        return 2;
    }
    if (parsed.options.help) {
        out << usage();
        return 0;
    }
    installStopSignals();
    App app(std::move(parsed.options), in, out, err);
    return app.run();
}

} // namespace app
