// Scripts that work the UI with the pointer commands.
#include "app/App.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using engine::Dyn;

// `held` goes up on press and down on release, so it is 1 while the button is down and back to 0
// only if each event arrived once.
struct MenuProbe : engine::Behaviour {
    int plays = 0, held = 0;
    void Play() { ++plays; }
    void Hold() { ++held; }
    void Let() { --held; }
    static void describe(engine::Operations<MenuProbe>& ops) {
        ops.field("plays", &MenuProbe::plays).field("held", &MenuProbe::held);
        ops.operation("Play", &MenuProbe::Play)
            .operation("Hold", &MenuProbe::Hold)
            .operation("Let", &MenuProbe::Let);
    }
};

// Scene 0: Canvas with a play button, a hold button, and a locked button covered by a panel.
std::vector<engine::SceneInfo> menuScene() {
    return {{"Menu", [] {
                 auto& canvas = engine::createObject("Canvas");
                 canvas.add<engine::Canvas>();
                 auto& probe = engine::createObject("Menu").add<MenuProbe>();
                 // Returns the new button by reference so that each call below can bind its own
                 // events. The lambda captures the canvas by reference and is used only while the
                 // scene is being built.
                 auto button = [&](const char* name, engine::Vector2 at) -> engine::Button& {
                     auto& go = engine::createObject(name, &canvas.transform());
                     go.add<engine::RectTransform>().at(at).sized({200, 80});
                     go.add<engine::Image>();
                     return go.add<engine::Button>();
                 };
                 button("Play", {0, 0}).bindClick(probe, "Play");
                 button("Fire", {400, -200}).bindPress(probe, "Hold").bindRelease(probe, "Let");
                 button("Hidden", {-400, 0}).bindClick(probe, "Play");
                 auto& cover = engine::createObject("Cover", &canvas.transform());
                 // Placed at the same point as Hidden and larger, 300 by 300 against 200 by 80, so
                 // no part of that button is left to tap. It is also made later, which puts it
                 // after Hidden among the canvas's children.
                 cover.add<engine::RectTransform>().at({-400, 0}).sized({300, 300});
                 // An image with no button is enough to stop the pointer.
                 cover.add<engine::Image>();
             }}};
}

// Runs the script on the menu scene and returns one parsed answer for each output line. The exit
// status goes out through `status`, which must not be null.
std::vector<Dyn> run(const std::string& script, int* status) {
    TempDir data;
    app::ParsedOptions parsed =
        app::parseOptions({"--video", "none", "--fast", "--script", "-", "--data-dir", data.path().string()});
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    std::istringstream in(script);
    std::ostringstream out, err;
    {
        // The App is gone before its output is parsed.
        app::App a(parsed.options, in, out, err);
        a.setBuildTable(menuScene());
        *status = a.run();
    }
    std::vector<Dyn> answers;
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);)
        answers.push_back(Dyn::parseJson(l));
    return answers;
}

} // namespace

// The press is held over three frames and `held` must still be 1, so a press calls its operation
// once and not once a frame.
TEST(PointerCommands, ScriptThatTapsAButtonCallsItsOperation) {
    int status = -1;
    auto answers = run(R"({"cmd":"frames","n":2}
{"cmd":"tap","object":"Canvas/Play"}
{"cmd":"expect","object":"Menu","component":"MenuProbe","field":"plays","equals":1}
{"cmd":"press","object":"Canvas/Fire"}
{"cmd":"frames","n":3}
{"cmd":"expect","object":"Menu","component":"MenuProbe","field":"held","equals":1}
{"cmd":"release","object":"Canvas/Fire"}
{"cmd":"expect","object":"Menu","component":"MenuProbe","field":"held","equals":0}
{"cmd":"drag","object":"Canvas/Play","dx":-300}
{"cmd":"tilt","x":0.5}
)",
                       &status);
    EXPECT_EQ(status, 0);
    // Ten commands give ten answers. This is an ASSERT because answer 9 is read by index below.
    ASSERT_EQ(answers.size(), 10u);
    for (const auto& a : answers)
        EXPECT_TRUE(a.find("ok")->asBool()) << a.toJson();
    // The last answer belongs to the tilt command, which reports the x it was given.
    EXPECT_EQ(answers[9].find("x")->asDouble(), 0.5);
    // Input is static and outlives the App, so the tilt of 0.5 is cleared before another test in
    // this process can see it.
    engine::Input::reset();
}

TEST(PointerCommands, TapOnACoveredButtonFailsWithTheReason) {
    int status = -1;
    auto answers = run(R"({"cmd":"frames","n":1}
{"cmd":"tap","object":"Canvas/Hidden"}
)",
                       &status);
    // One failed command is enough for exit status 1, although the frames command before it
    // worked.
    EXPECT_EQ(status, 1);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].find("ok")->asBool());
    // The message names both objects by full path, so a script's author can see what is in the
    // way.
    EXPECT_EQ(answers[1].find("error")->asString(), "Canvas/Hidden is covered by Canvas/Cover");
}
