#pragma once
// An in-process run of the app on a small test scene, driven by a script string.
#include "app/App.h"
#include "engine/core/Engine.h"
#include "support/TestWorld.h"

#include <filesystem>
#include <string>
#include <vector>

namespace app_tests {

// A component with a field of every kind the dump shows, and operations with and without
// arguments and results.
struct Probe : engine::Behaviour {
    int hits = 0;
    float speed = 2.5f;
    std::string label = "probe";
    bool armed = true;
    engine::Vector3 offset{1, 2, 3};
    engine::Ref<engine::GameObject> target;
    std::vector<int> marks{4, 5};
    int updates = 0;

    void update() override { ++updates; }
    void Hit() {
        ++hits;
        engine::log("Probe hit on " + gameObject().name());
    }
    void AddSpeed(float d) { speed += d; }
    int Doubled(int x) { return 2 * x; }
    void Quit();

    static void describe(engine::Operations<Probe>& ops) {
        ops.field("hits", &Probe::hits)
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("armed", &Probe::armed)
            .field("offset", &Probe::offset)
            .field("target", &Probe::target)
            .field("marks", &Probe::marks)
            .field("updates", &Probe::updates);
        ops.operation("Hit", &Probe::Hit)
            .operation("AddSpeed", &Probe::AddSpeed)
            .operation("Doubled", &Probe::Doubled);
        ops.operation("Quit", &Probe::Quit);
    }
};

// Scene 0: Canvas/Pause/Resume (Probe), Car (Probe, target = Canvas) with an inactive child Lamp,
// two roots named Enemy (Probe each). Scene 1: Level. Scene 2: Overlay.
std::vector<engine::SceneInfo> testScenes();

struct ScriptRun {
    int status = -1;
    std::vector<engine::Dyn> answers;
    std::string err;
    // The answer to the command on script line `line`, or null.
    const engine::Dyn* answer(int line) const;
};

// Runs `script` as --script - with --video none --fast and a fresh data folder, plus `extra` flags.
ScriptRun runScript(const std::string& script, const std::vector<std::string>& extra = {},
                    const std::filesystem::path& assets = {});

// True when every field of `expected` is in `actual` with an equal value (numbers within 1e-4),
// recursively for objects.
bool containsFields(const engine::Dyn& actual, const engine::Dyn& expected);

} // namespace app_tests
