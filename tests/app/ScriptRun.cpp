/*
 * Runs the app inside the test process on three small scenes, with string streams in place of
 * standard input and output. A script and its flags become options, the App runs to its end, and
 * each line it printed is parsed as JSON into a ScriptRun. Tests then find an answer by its script
 * line and compare just the fields they care about.
 */
#include "ScriptRun.h"

#include "app/Automation.h"
#include "engine/services/Application.h"

#include <sstream>

namespace app_tests {

using engine::Dyn;

void Probe::Quit() { engine::Application::quit(); }

std::vector<engine::SceneInfo> testScenes() {
    return {
        {"Menu",
         [] {
             // Canvas has to stay the first object made: the dump tests expect it to have id 1.
             auto& canvas = engine::createObject("Canvas");
             auto& pause = engine::createObject("Pause", &canvas.transform());
             engine::createObject("Resume", &pause.transform()).add<Probe>();
             auto& car = engine::createObject("Car");
             car.add<Probe>().target = &canvas;
             engine::createObject("Lamp", &car.transform()).setActive(false);
             engine::createObject("Enemy").add<Probe>();
             engine::createObject("Enemy").add<Probe>();
         }},
        {"Level", [] { engine::createObject("Level").tagged("Respawn").setLayer(3); }},
        {"Overlay", [] { engine::createObject("Overlay"); }},
    };
}

// Matches on the `line` field inside each answer, not on its position; answers without that field
// are passed over.
const Dyn* ScriptRun::answer(int line) const {
    for (const auto& a : answers)
        if (const Dyn* l = a.find("line"); l && l->asInt() == line) return &a;
    return nullptr;
}

ScriptRun runScript(const std::string& script, const std::vector<std::string>& extra,
                    const std::filesystem::path& assets) {
    TempDir data;
    std::vector<std::string> args{"--video",           "none", "--fast", "--script", "-", "--data-dir",
                                  data.path().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    app::ParsedOptions parsed = app::parseOptions(args);
    ScriptRun r;
    if (!parsed.ok()) {
        // With bad options no App is made, so `status` stays at -1.
        r.err = parsed.error;
        return r;
    }
    std::istringstream in(script);
    std::ostringstream out, err;
    {
        // The inner scope destroys the App before `out` and `err` are read, so text written while
        // it shuts down is caught too.
        app::App a(parsed.options, in, out, err);
        a.setBuildTable(testScenes());
        if (!assets.empty()) a.setAssetDir(assets);
        r.status = a.run();
    }
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);)
        r.answers.push_back(Dyn::parseJson(l));
    r.err = err.str();
    return r;
}

bool containsFields(const Dyn& actual, const Dyn& expected) {
    // Anything but an object is compared as a whole, so an expected array must match in length and
    // order.
    if (!expected.isObject()) return app::nearlyEqual(actual, expected);
    if (!actual.isObject()) return false;
    for (const auto& [k, v] : expected.fields()) {
        const Dyn* a = actual.find(k);
        if (!a || !containsFields(*a, v)) return false;
    }
    return true;
}

} // namespace app_tests
