/*
 * Checks the JSON state dump from the outside: a script or command-line flags drive a whole run of
 * the app, and the dump is read back from the answers or from a file. The first two tests go
 * through `dumpAfter` and the shared test scenes; the other two build an App themselves because
 * they need their own scene. Exact text is compared where order and number format matter, and
 * `containsFields` where only some fields do.
 */
#include "ScriptRun.h"

#include "engine/core/Resources.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace app_tests;
using engine::Dyn;

namespace {

// Looks at one level only, so a path is walked by calling it again on each `children` array. Among
// objects of the same name the first is returned.
const Dyn* child(const Dyn& objects, std::string_view name) {
    for (const auto& o : objects.items())
        if (o.find("name")->asString() == name) return &o;
    return nullptr;
}

// The dump command is added last, so its answer is the last one, and the file name "-" puts the
// dump into that answer. A script passed in must end with a line break, or the two commands would
// share a line.
Dyn dumpAfter(const std::string& script) {
    ScriptRun run = runScript(script + "{\"cmd\":\"dump\",\"file\":\"-\"}\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // A run that gave no dump yields a null Dyn.
    if (run.answers.empty() || !run.answers.back().find("dump")) return Dyn();
    return *run.answers.back().find("dump");
}

} // namespace

// Six frames must show as 0.1 s, so the clock moves 1/60 s a frame however long the run really
// takes.
TEST(StateDump, ShowsClockScenesAndSavedState) {
    Dyn d = dumpAfter(R"({"cmd":"set","key":"Currency","int":7})"
                      "\n"
                      R"({"cmd":"set","key":"Name","string":"Ace"})"
                      "\n"
                      R"({"cmd":"frames","n":6})"
                      "\n");
    // An expected object with no fields matches any object, so `"resources":{}` asks only that the
    // entry exists.
    EXPECT_TRUE(containsFields(d, Dyn::parseJson(R"({"frame":6,"time":0.1,"unscaledTime":0.1,"timeScale":1,
        "activeScene":0,"prefs":{"Currency":7,"Name":"Ace"},"resources":{}})")))
        << d.toJson();
    // Exact text, so the build order and the absence of further scenes are checked as well.
    EXPECT_EQ(d.find("scenes")->toJson(), R"([{"index":0,"name":"Menu","loaded":true},)"
                                          R"({"index":1,"name":"Level","loaded":false},)"
                                          R"({"index":2,"name":"Overlay","loaded":false}])");
}

// The script leaves one trace for each thing checked: a moved root, one call of Hit and two frames
// of updates.
TEST(StateDump, ObjectTreeShowsPoseFlagsAndEveryRegisteredField) {
    Dyn d = dumpAfter(R"({"cmd":"place","object":"Canvas","position":[10,0,0]})"
                      "\n"
                      R"({"cmd":"call","object":"Canvas/Pause/Resume","component":"Probe","op":"Hit"})"
                      "\n"
                      R"({"cmd":"frames","n":2})"
                      "\n");
    const Dyn& objects = *d.find("objects");
    const Dyn* canvas = child(objects, "Canvas");
    ASSERT_TRUE(canvas) << d.toJson();
    // The empty `components` array is compared whole: it shows that the Transform is not listed as
    // a component.
    EXPECT_TRUE(containsFields(*canvas, Dyn::parseJson(R"({"id":1,"tag":"Untagged","layer":0,"active":true,
        "activeInHierarchy":true,"position":[10,0,0],"rotation":[0,0,0],"scale":[1,1,1],"components":[]})")));
    const Dyn* pause = child(*canvas->find("children"), "Pause");
    ASSERT_TRUE(pause);
    const Dyn* resume = child(*pause->find("children"), "Resume");
    ASSERT_TRUE(resume);
    // World position: the child moved with its root.
    EXPECT_EQ(resume->find("position")->toJson(), "[10.0,0.0,0.0]");
    ASSERT_EQ(resume->find("components")->size(), 1u);
    // One call gives `hits` 1 and two frames give `updates` 2. The text also pins the number
    // format: floats keep a decimal point, as in 1.0, while ints such as 4 do not. A reference
    // that is not set is null.
    EXPECT_EQ(resume->find("components")->items()[0].toJson(),
              R"({"type":"Probe","enabled":true,"fields":{"hits":1,"speed":2.5,"label":"probe","armed":true,)"
              R"("offset":[1.0,2.0,3.0],"target":null,"marks":[4,5],"updates":2}})");

    const Dyn* car = child(objects, "Car");
    ASSERT_TRUE(car);
    const Dyn& carFields = *car->find("components")->items()[0].find("fields");
    // A reference to an object is dumped as its id and path, not as a nested copy of the object.
    EXPECT_EQ(carFields.find("target")->toJson(), R"({"id":1,"path":"Canvas"})");
    const Dyn* lamp = child(*car->find("children"), "Lamp");
    ASSERT_TRUE(lamp);
    EXPECT_TRUE(
        containsFields(*lamp, Dyn::parseJson(R"({"active":false,"activeInHierarchy":false,"children":[]})")));
}

TEST(StateDump, ShowsRotationAsEulerDegreesAndScaleAsLocal) {
    std::vector<engine::SceneInfo> scenes = {{"Only", [] {
                                                  auto& root = engine::createObject("Root");
                                                  root.transform().setLocalScale({2, 2, 2});
                                                  root.transform().setEulerAngles({0, 90, 0});
                                                  auto& kid = engine::createObject("Kid", &root.transform());
                                                  kid.transform().setLocalPosition({0, 0, 1});
                                                  kid.transform().setLocalScale({3, 1, 1});
                                              }}};
    TempDir data;
    // Here the dump is asked for by flag and goes to a file. `--frames 1` ends the run, so the
    // input stream can stay empty.
    auto parsed = app::parseOptions({"--video", "none", "--fast", "--frames", "1", "--dump-state",
                                     (data.path() / "d.json").string(), "--data-dir", data.path().string()});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    std::istringstream in;
    std::ostringstream out, err;
    {
        app::App a(parsed.options, in, out, err);
        a.setBuildTable(scenes);
        ASSERT_EQ(a.run(), 0) << err.str();
    }
    std::ifstream f(data.path() / "d.json");
    std::string text((std::istreambuf_iterator<char>(f)), {});
    Dyn d = Dyn::parseJson(text);
    const Dyn& root = d.find("objects")->items().at(0);
    EXPECT_TRUE(containsFields(root, Dyn::parseJson(R"({"rotation":[0,90,0],"scale":[2,2,2]})")))
        << root.toJson();
    // Rotation and position are world values but scale is not: the kid shows the root's 90
    // degrees, yet its scale stays [3,1,1] rather than being doubled to [6,2,2].
    const Dyn& kid = root.find("children")->items().at(0);
    // One unit ahead of a root turned to +x and scaled 2: two units along x.
    EXPECT_TRUE(
        containsFields(kid, Dyn::parseJson(R"({"position":[2,0,0],"rotation":[0,90,0],"scale":[3,1,1]})")))
        << kid.toJson();
}

namespace {
// `describe` serves both ways: it names the fields filled from the JSON file and the fields the
// dump shows.
struct Tuning {
    float grip = 1.f;
    std::vector<int> gears;
    static void describe(engine::FieldList<Tuning, Tuning>& f) {
        f.field("grip", &Tuning::grip).field("gears", &Tuning::gears);
    }
};
} // namespace

TEST(StateDump, ListsLoadedResourcesByPathWithTheirFields) {
    TempDir assets;
    std::filesystem::create_directories(assets.path() / "Cars");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the app reads it.
    std::ofstream(assets.path() / "Cars" / "Tuning.json") << R"({"grip":0.5,"gears":[1,2,3]})";
    std::vector<engine::SceneInfo> scenes = {{"Only", [] {
                                                  // One asset exists and one does not. The first must
                                                  // be listed under its path without the extension;
                                                  // the second must be left out of the dump and named
                                                  // in the log.
                                                  engine::Resources::load<Tuning>("Cars/Tuning");
                                                  engine::Resources::load<Tuning>("Cars/Missing");
                                              }}};
    TempDir data;
    auto parsed =
        app::parseOptions({"--video", "none", "--fast", "--script", "-", "--data-dir", data.path().string()});
    // The order of the two commands decides which output line is which below: first the dump, then
    // the log.
    std::istringstream in("{\"cmd\":\"dump\",\"file\":\"-\"}\n{\"cmd\":\"log\"}\n");
    std::ostringstream out, err;
    {
        app::App a(parsed.options, in, out, err);
        a.setBuildTable(scenes);
        // The folder must be set before `run`, because the scene loads its assets while it is
        // being built.
        a.setAssetDir(assets.path());
        ASSERT_EQ(a.run(), 0) << err.str();
    }
    std::istringstream lines(out.str());
    std::string dumpLine, logLine;
    std::getline(lines, dumpLine);
    std::getline(lines, logLine);
    Dyn d = *Dyn::parseJson(dumpLine).find("dump");
    EXPECT_EQ(d.find("resources")->toJson(), R"({"Cars/Tuning":{"grip":0.5,"gears":[1,2,3]}})");
    EXPECT_NE(logLine.find("Cars/Missing"), std::string::npos) << logLine;
}
