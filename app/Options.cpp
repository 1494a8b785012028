/*
 * Turns the argument list into an Options value or a single reason for refusing it. parseOptions
 * walks the arguments once, splitting "--flag=value", checking each value as it is read and
 * stopping at the first problem. Rules that depend on several flags, and the check that the script
 * can be read, wait until after the loop, so the order of the flags does not matter. When a flag
 * is repeated, the last value wins. After an error the options are only partly filled, so callers
 * must test ok() first.
 */
#include "app/Options.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace app {
namespace {

// A picture smaller than this has no room for the HUD; larger ones no display shows.
constexpr int kMinSide = 64, kMaxSide = 8192;

bool parseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be consumed, so "1.5s" fails. from_chars also accepts "inf" and "nan",
    // which isfinite turns away.
    return ec == std::errc() && p == end && std::isfinite(out);
}

template <class I> bool parseInteger(const std::string& text, I& out) {
    if (text.empty() || text.front() == '+') return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

} // namespace

std::string usage() {
    return "usage: highway-gunner [--video window|offscreen|none] [--fast] [--seconds S | --frames N] [--dt "
           "S]\n"
           "                      [--size WxH] [--seed N] [--data-dir DIR] [--autopilot] [--script FILE|-]\n"
           "                      [--screenshot FILE] [--dump-state FILE|-] [--help]\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    Options& o = r.options;
    // Records the reason and returns a copy of the result so far, so each check can end the
    // parsing with a single return.
    auto fail = [&](std::string why) {
        r.error = std::move(why);
        return r;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        // A copy, since it is cut at the "=" below, while args[i] stays whole for the unknown
        // argument message.
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        if (flag.rfind("--", 0) == 0) {
            // The first "=" splits, so "--data-dir=a=b" gives the folder "a=b". Arguments with a
            // single dash are not split.
            if (auto eq = flag.find('='); eq != std::string::npos) {
                inlineValue = flag.substr(eq + 1);
                flag.resize(eq);
            }
        }
        // The value of a flag that takes one: inline after "=", else the next argument.
        auto value = [&](std::string& out) {
            // "--data-dir=" gives an empty value and does not reach for the next argument, which
            // is why the text flags below test v.empty() as well. The number parsers refuse empty
            // text themselves.
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            // The next argument is taken whatever it looks like, so "-" works as a value and
            // "--seconds -1" reaches the range check. Advancing i keeps the loop from reading it
            // as a flag.
            out = args[++i];
            return true;
        };
        auto noValue = [&] { return !inlineValue; };
        std::string v;

        if (flag == "--help" || flag == "-h") {
            if (!noValue()) return fail(flag + " takes no value");
            // Parsing goes on after --help, so a wrong argument next to it still gives an error
            // and not the usage text.
            o.help = true;
        } else if (flag == "--fast") {
            if (!noValue()) return fail("--fast takes no value");
            o.fast = true;
        } else if (flag == "--autopilot") {
            if (!noValue()) return fail("--autopilot takes no value");
            o.autopilot = true;
        } else if (flag == "--video") {
            if (!value(v)) return fail("--video needs a value: window, offscreen or none");
            if (v == "window")
                o.video = Video::Window;
            else if (v == "offscreen")
                o.video = Video::Offscreen;
            else if (v == "none")
                o.video = Video::None;
            else
                return fail("--video must be window, offscreen or none, not '" + v + "'");
        } else if (flag == "--seconds") {
            double s = 0;
            if (!value(v)) return fail("--seconds needs a number of seconds");
            if (!parseDouble(v, s) || s < 0)
                return fail("--seconds must be a number of seconds >= 0, not '" + v + "'");
            o.seconds = s;
        } else if (flag == "--frames") {
            long long n = 0;
            if (!value(v)) return fail("--frames needs a number of frames");
            if (!parseInteger(v, n) || n < 0)
                return fail("--frames must be a whole number >= 0, not '" + v + "'");
            o.frames = n;
        } else if (flag == "--dt") {
            double s = 0;
            if (!value(v)) return fail("--dt needs a frame time in seconds");
            // The range is tested only after a successful parse. The frame time must be above 0,
            // as a virtual clock would otherwise never move forward.
            if (!parseDouble(v, s) || s <= 0 || s > 1)
                return fail("--dt must be a frame time in seconds, above 0 and at most 1, not '" + v + "'");
            o.dt = s;
            // dt has a default, so its value cannot tell whether the flag was given; the check
            // after the loop needs to know.
            o.dtGiven = true;
        } else if (flag == "--size") {
            if (!value(v)) return fail("--size needs a picture size, like 2400x1080");
            // For "2400x1080" x is 4, giving "2400" and "1080". "2400x1080x2" leaves "1080x2" for
            // the height, which parseInteger refuses. The npos test comes first because the two
            // substr calls rely on a real position.
            const size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseInteger(v.substr(0, x), w) ||
                !parseInteger(v.substr(x + 1), h) || w < kMinSide || h < kMinSide || w > kMaxSide ||
                h > kMaxSide)
                return fail("--size must be WIDTHxHEIGHT in pixels, each " + std::to_string(kMinSide) +
                            " to " + std::to_string(kMaxSide) + ", not '" + v + "'");
            o.width = w;
            o.height = h;
        } else if (flag == "--seed") {
            // The full unsigned 64-bit range is accepted, 0 included.
            uint64_t n = 0;
            if (!value(v)) return fail("--seed needs a number");
            if (!parseInteger(v, n)) return fail("--seed must be a whole number >= 0, not '" + v + "'");
            o.seed = n;
        } else if (flag == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (flag == "--script") {
            if (!value(v) || v.empty()) return fail("--script needs a file, or - for standard input");
            o.script = v;
        } else if (flag == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file");
            o.screenshot = v;
        } else if (flag == "--dump-state") {
            if (!value(v) || v.empty()) return fail("--dump-state needs a file, or - for standard output");
            o.dumpState = v;
        } else {
            return fail("unknown argument '" + args[i] + "' (see --help)");
        }
    }

    if (o.seconds && o.frames) return fail("--seconds and --frames cannot be used together");
    // The real clock sets its own frame time; a --dt it ignored would look like a slow-motion run.
    if (o.dtGiven && !o.fast) return fail("--dt sets the frame time of the --fast clock: use it with --fast");
    // Standard input is not checked here. For a named script, this reports a bad path before a
    // window opens; App::run still handles a file that fails to open later.
    if (o.script && *o.script != "-") {
        // Any stream that can be read will do: a file, a pipe, /dev/stdin.
        std::error_code ec;
        // With the error_code overload a failure is reported, not thrown. A missing file and a
        // path that cannot be examined, such as one below a closed folder, both fail exists, and
        // ec tells which message fits.
        const auto st = std::filesystem::status(*o.script, ec);
        if (!std::filesystem::exists(st))
            return fail("script file '" + *o.script + "' " +
                        (ec && ec != std::errc::no_such_file_or_directory
                             ? "cannot be reached: " + ec.message()
                             : std::string("does not exist")));
        // Tested before access, since a folder can be readable too and would pass that check.
        if (std::filesystem::is_directory(st))
            return fail("script '" + *o.script + "' is a folder, not a file");
        if (::access(o.script->c_str(), R_OK) != 0)
            return fail("script file '" + *o.script + "' cannot be read: " + std::strerror(errno));
    }
    return r;
}

} // namespace app
