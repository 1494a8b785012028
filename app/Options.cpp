#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace app {
namespace {

bool parseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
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
           "                      [--seed N] [--data-dir DIR] [--autopilot] [--script FILE|-]\n"
           "                      [--screenshot FILE] [--dump-state FILE|-] [--help]\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    Options& o = r.options;
    auto fail = [&](std::string why) {
        r.error = std::move(why);
        return r;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        if (flag.rfind("--", 0) == 0) {
            if (auto eq = flag.find('='); eq != std::string::npos) {
                inlineValue = flag.substr(eq + 1);
                flag.resize(eq);
            }
        }
        // The value of a flag that takes one: inline after "=", else the next argument.
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        auto noValue = [&] { return !inlineValue; };
        std::string v;

        if (flag == "--help" || flag == "-h") {
            if (!noValue()) return fail(flag + " takes no value");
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
            if (!parseDouble(v, s) || s <= 0 || s > 1)
                return fail("--dt must be a frame time in seconds, above 0 and at most 1, not '" + v + "'");
            o.dt = s;
        } else if (flag == "--seed") {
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
    if (o.script && *o.script != "-") {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(*o.script, ec))
            return fail("script file '" + *o.script + "' does not exist");
    }
    return r;
}

} // namespace app
