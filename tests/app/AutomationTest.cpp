/*
 * Checks the command language that drives the game from a script, where a JSON command on a line
 * gets a JSON object as its answer. The tests build the script text, pass it to runScript and look
 * at the exit status, the list of answers and stderr. The first table shares one run, so its later
 * steps depend on what earlier ones changed; the failure table gives each case a run of its own.
 */
#include "ScriptRun.h"
#include "support/CaseName.h"
#include "support/DiskFull.h"

#include <gtest/gtest.h>

using namespace app_tests;
using engine::Dyn;

namespace {

// A command with its expected answer, both as JSON text; {} asks for nothing beyond the line and
// ok fields that expectAnswers adds.
struct Step {
    std::string command;
    std::string expected; // fields the answer must contain
};

// Writes one command per line with no blank lines, which lets expectAnswers take a step's index
// plus one as its line number.
std::string scriptOf(const std::vector<Step>& steps) {
    std::string s;
    for (const auto& st : steps)
        s += st.command + "\n";
    return s;
}

void expectAnswers(const std::vector<Step>& steps, const ScriptRun& run) {
    // Stops here on a length mismatch, since the loop indexes both lists by i. A step that fails
    // cuts off the answers after it, so err is printed to give the reason.
    ASSERT_EQ(run.answers.size(), steps.size()) << run.err;
    for (size_t i = 0; i < steps.size(); ++i) {
        Dyn expected = Dyn::parseJson(steps[i].expected);
        expected.set("line", Dyn(i + 1));
        expected.set("ok", Dyn(true));
        EXPECT_TRUE(containsFields(run.answers[i], expected))
            << steps[i].command << "\n  answered " << run.answers[i].toJson() << "\n  expected "
            << expected.toJson();
    }
}

} // namespace

// The steps form one story and can't be reordered freely. The two Hit calls leave one log line
// each; the first log command returns both and empties the list, so the second returns none. After
// place, find lists its positions in the same order as its paths, which puts Car second. Each load
// is followed by one frame before its scene's objects are looked for, and quit comes last because
// nothing after it would be answered.
TEST(Automation, CommandsAnswerInOrderWithWhatTheyReturn) {
    const std::vector<Step> steps = {
        {R"({"cmd":"frames","n":3})", R"({"frame":3})"},
        {R"({"cmd":"call","object":"Car","component":"Probe","op":"Hit"})", "{}"},
        {R"({"cmd":"expect","object":"Car","component":"Probe","field":"hits","equals":1})",
         R"({"value":1})"},
        {R"({"cmd":"call","object":"Car","component":"Probe","op":"Doubled","args":[21]})",
         R"({"result":42})"},
        // An int reaches a float parameter.
        {R"({"cmd":"call","object":"Car","component":"Probe","op":"AddSpeed","args":[1]})", "{}"},
        {R"({"cmd":"expect","object":"Car","component":"Probe","field":"speed","equals":3.50001})", "{}"},
        // Without an object: the first Probe in the loaded scenes.
        {R"({"cmd":"call","component":"Probe","op":"Hit"})", "{}"},
        {R"({"cmd":"expect","object":"Canvas/Pause/Resume","component":"Probe","field":"hits","equals":1})",
         "{}"},
        {R"({"cmd":"expect","component":"Probe","field":"label","equals":"probe"})", "{}"},
        {R"({"cmd":"expect","object":"Car","component":"Probe","field":"target","equals":{"id":1,"path":"Canvas"}})",
         "{}"},
        {R"({"cmd":"expect","object":"Car","component":"Probe","field":"offset","equals":[1,2,3]})", "{}"},
        {R"({"cmd":"set","key":"Currency","int":1500})", "{}"},
        {R"({"cmd":"set","key":"Volume","float":0.25})", "{}"},
        {R"({"cmd":"set","key":"Name","string":"Ace"})", "{}"},
        {R"({"cmd":"get","key":"Currency"})", R"({"key":"Currency","value":1500})"},
        {R"({"cmd":"get","key":"Volume"})", R"({"value":0.25})"},
        {R"({"cmd":"get","key":"Name"})", R"({"value":"Ace"})"},
        {R"({"cmd":"get","key":"Absent"})", R"({"key":"Absent","value":null})"},
        {R"({"cmd":"find","component":"Probe"})",
         R"({"paths":["Canvas/Pause/Resume","Car","Enemy","Enemy"]})"},
        // Inactive objects are reachable by path.
        {R"({"cmd":"expect","object":"Car/Lamp","active":false})", R"({"active":false})"},
        {R"({"cmd":"expect","object":"Car","active":true})", "{}"},
        // A bare name that is no root's is found at any depth.
        {R"({"cmd":"expect","object":"Lamp","active":false})", "{}"},
        {R"({"cmd":"place","object":"Car","position":[1,2,3.5]})", R"({"position":[1,2,3.5]})"},
        // Where each one is, and whether it shows: enough for a script to steer by.
        {R"({"cmd":"find","component":"Probe"})",
         R"({"positions":[[0,0,0],[1,2,3.5],[0,0,0],[0,0,0]],"active":[true,true,true,true]})"},
        {R"({"cmd":"tilt","x":-0.5})", R"({"x":-0.5})"},
        {R"({"cmd":"seconds","s":0.5})", "{}"},
        {R"({"cmd":"log"})", R"({"lines":["Probe hit on Car","Probe hit on Resume"]})"},
        {R"({"cmd":"log"})", R"({"lines":[]})"},
        {R"({"cmd":"load","scene":1,"mode":"single"})", R"({"scene":1})"},
        {R"({"cmd":"frames","n":1})", "{}"},
        {R"({"cmd":"find","component":"Probe"})", R"({"paths":[],"ids":[]})"},
        {R"({"cmd":"expect","object":"Level","active":true})", "{}"},
        {R"({"cmd":"load","scene":2,"mode":"additive"})", "{}"},
        {R"({"cmd":"frames","n":1})", "{}"},
        {R"({"cmd":"expect","object":"Overlay","active":true})", "{}"},
        {R"({"cmd":"quit"})", "{}"},
    };
    ScriptRun run = runScript(scriptOf(steps));
    EXPECT_EQ(run.status, 0) << run.err;
    expectAnswers(steps, run);
}

// One second at 0.02 a frame is 50 frames. Asking for 0 more is accepted and advances nothing, so
// the second answer still says frame 50.
TEST(Automation, SecondsAdvanceGameTimeAndFramesCountFrames) {
    ScriptRun run =
        runScript("{\"cmd\":\"seconds\",\"s\":1}\n{\"cmd\":\"frames\",\"n\":0}\n", {"--dt", "0.02"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.answers.size(), 2u);
    // 0.02 has no exact binary form, so a sum of 50 steps may miss 1.0 slightly.
    EXPECT_NEAR(run.answers[0].find("time")->asDouble(), 1.0, 1e-6);
    EXPECT_EQ(run.answers[0].find("frame")->asInt(), 50);
    EXPECT_EQ(run.answers[1].find("frame")->asInt(), 50);
}

TEST(Automation, BlankLinesAreCountedAndAnswersCarryTheirLineNumbers) {
    ScriptRun run = runScript("\n{\"cmd\":\"frames\",\"n\":1}\n   \n\r\n{\"cmd\":\"frames\",\"n\":1}\r\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.answers.size(), 2u);
    EXPECT_EQ(run.answers[0].find("line")->asInt(), 2);
    EXPECT_EQ(run.answers[1].find("line")->asInt(), 5);
}

TEST(Automation, IdsTellApartObjectsOfTheSameName) {
    // This run only collects the ids. find lists Resume, Car and the two Enemy objects in that
    // order, so index 3 is the second Enemy.
    ScriptRun first = runScript(R"({"cmd":"find","component":"Probe"})"
                                "\n");
    ASSERT_EQ(first.status, 0) << first.err;
    const auto& ids = first.answers[0].find("ids")->items();
    ASSERT_EQ(ids.size(), 4u);
    // Ids are stable from run to run of the same scene: the second Enemy's id addresses it alone.
    const std::string secondEnemy = std::to_string(ids[3].asInt());
    // The hit goes to the second Enemy by id and must show there. The path Enemy still has 0 hits,
    // which shows that a path shared by two objects resolves to the other one. place takes an id
    // as well.
    ScriptRun run =
        runScript(R"({"cmd":"call","id":)" + secondEnemy +
                  R"(,"component":"Probe","op":"Hit"})"
                  "\n" +
                  R"({"cmd":"expect","id":)" + secondEnemy +
                  R"(,"component":"Probe","field":"hits","equals":1})"
                  "\n" +
                  R"({"cmd":"expect","object":"Enemy","component":"Probe","field":"hits","equals":0})"
                  "\n" +
                  R"({"cmd":"place","id":)" + secondEnemy +
                  R"(,"position":[0,0,9]})"
                  "\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.answers.size(), 4u);
}

TEST(Automation, QuitStopsBeforeTheRestOfTheScript) {
    // The quit itself is answered but the frames command after it isn't: 2 answers for 3 commands,
    // with status 0 because quitting on request isn't a failure.
    ScriptRun run =
        runScript("{\"cmd\":\"frames\",\"n\":1}\n{\"cmd\":\"quit\"}\n{\"cmd\":\"frames\",\"n\":1}\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.answers.size(), 2u);
}

TEST(Automation, TheGameAskingToQuitEndsTheRunNormally) {
    // The call that makes the game quit still gets its answer; the run then ends before the frames
    // command.
    ScriptRun run = runScript(R"({"cmd":"call","object":"Car","component":"Probe","op":"Quit"})"
                              "\n"
                              R"({"cmd":"frames","n":1})"
                              "\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.answers.size(), 1u);
}

// Every failing command answers with its line and reason, says the same on stderr, ends the run
// with status 1 and leaves the rest of the script unrun.
struct FailCase {
    std::string command;
    std::string reason;
};
// googletest finds this through the argument's type, so it has to stay in the namespace of
// FailCase. Without it, a failing case would be printed as raw bytes.
static void PrintTo(const FailCase& c, std::ostream* os) {
    testing_support::printCaseName(c.command, os);
    *os << " - ";
    testing_support::printCaseName(c.reason, os);
}

class FailingCommand : public ::testing::TestWithParam<FailCase> {};

TEST_P(FailingCommand, AnswersWithTheReasonAndEndsTheRun) {
    const FailCase& c = GetParam();
    ScriptRun run =
        runScript("{\"cmd\":\"frames\",\"n\":1}\n\n" + c.command + "\n{\"cmd\":\"frames\",\"n\":1}\n");
    EXPECT_EQ(run.status, 1);
    // One answer is for the first frames command and one for the failure; a third would mean the
    // script went on. Asserted, because the next line reads index 1.
    ASSERT_EQ(run.answers.size(), 2u) << run.err;
    const Dyn& a = run.answers[1];
    EXPECT_EQ(a.find("line")->asInt(), 3);
    EXPECT_EQ(a.find("ok")->asBool(), false);
    ASSERT_TRUE(a.find("error"));
    EXPECT_NE(a.find("error")->asString().find(c.reason), std::string::npos) << a.toJson();
    EXPECT_EQ(a.size(), 3u) << "a failure answers line, ok and error only";
    EXPECT_NE(run.err.find("line 3: " + a.find("error")->asString()), std::string::npos) << run.err;
}

// Each row starts its own run, which is why hits is still 0 in the row that expects 5. /Lamp fails
// although the bare name Lamp is found at any depth: the leading slash asks for a root. The number
// rows test limits: 18446744073709551615 is 2^64 - 1, too big for a signed 64-bit integer; 1e308
// is a valid double, but a float ends near 3.4e38, so even -3.5e38 is refused. The bracket row
// nests 100000 arrays to go past the parser's depth limit.
INSTANTIATE_TEST_SUITE_P(
    Table, FailingCommand,
    ::testing::Values(
        FailCase{"not json", "bad JSON"}, FailCase{"[1,2]", "a command is a JSON object"},
        FailCase{R"({"n":1})", "missing field \"cmd\""},
        FailCase{R"({"cmd":"fly"})", "unknown command \"fly\""},
        FailCase{R"({"cmd":"frames"})", "missing field \"n\""},
        FailCase{R"({"cmd":"frames","n":-1})", "\"n\""},
        FailCase{R"({"cmd":"seconds","s":"x"})", "\"s\" must be a number"},
        FailCase{R"({"cmd":"call","object":"Nope","component":"Probe","op":"Hit"})",
                 "no object at path \"Nope\""},
        FailCase{R"({"cmd":"call","object":"Canvas/Nope","component":"Probe","op":"Hit"})",
                 "no object at path"},
        FailCase{R"({"cmd":"expect","object":"/Lamp","active":false})", "no object at path \"/Lamp\""},
        FailCase{R"({"cmd":"call","id":9999,"component":"Probe","op":"Hit"})", "no object with id 9999"},
        FailCase{R"({"cmd":"call","object":"Canvas","component":"Probe","op":"Hit"})",
                 "has no component Probe"},
        FailCase{R"({"cmd":"call","component":"Rigidbody","op":"Hit"})", "no component Rigidbody"},
        FailCase{R"({"cmd":"call","object":"Car","component":"Probe","op":"Fly"})",
                 "Probe has no operation Fly"},
        FailCase{R"({"cmd":"call","object":"Car","component":"Probe","op":"AddSpeed","args":["fast"]})",
                 "arguments do not fit"},
        FailCase{R"({"cmd":"call","object":"Car","component":"Probe","op":"AddSpeed"})",
                 "arguments do not fit"},
        FailCase{R"({"cmd":"call","object":"Car","component":"Probe","op":"Hit","args":[1]})",
                 "arguments do not fit"},
        FailCase{R"({"cmd":"call","object":"Car","component":"Probe","op":"Doubled","args":[[1]]})",
                 "arguments do not fit"},
        FailCase{R"({"cmd":"expect","object":"Car","component":"Probe","field":"hits","equals":5})",
                 "expected Probe.hits of \"Car\" to equal 5, got 0"},
        FailCase{R"({"cmd":"expect","object":"Car","component":"Probe","field":"speed","equals":2.5002})",
                 "to equal"},
        FailCase{R"({"cmd":"expect","object":"Car","component":"Probe","field":"wings","equals":1})",
                 "Probe has no field wings"},
        FailCase{R"({"cmd":"expect","object":"Car/Lamp","active":true})", "to be active, but it is inactive"},
        FailCase{R"({"cmd":"expect","active":true})", "missing field \"object\""},
        FailCase{R"({"cmd":"set","key":"k"})", "exactly one of"},
        FailCase{R"({"cmd":"set","key":"k","int":1.5})", "\"int\" must be a whole number"},
        FailCase{R"({"cmd":"get"})", "missing field \"key\""},
        FailCase{R"({"cmd":"load","scene":9})", "no scene 9"},
        FailCase{R"({"cmd":"load","scene":1,"mode":"sideways"})", "\"mode\""},
        FailCase{R"({"cmd":"place","object":"Car","position":[1,2]})", "[x, y, z]"},
        FailCase{R"({"cmd":"dump","file":"/nonexistent-folder/dump.json"})", "cannot write"},
        FailCase{R"({"cmd":"screenshot","file":"x.png"})", "screenshot needs a renderer"},
        // Input from outside that no command can hold.
        FailCase{R"({"cmd":"frames","n":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
                 "nested deeper than"},
        FailCase{R"({"cmd":"set","key":"Currency","int":18446744073709551615})",
                 "\"int\" must be a whole number"},
        FailCase{R"({"cmd":"set","key":"k","float":1e308})", "\"float\" is out of the range of a float"},
        FailCase{R"({"cmd":"set","key":"k","float":-3.5e38})", "out of the range of a float"},
        FailCase{R"({"cmd":"tilt","x":1e308})", "\"x\" is out of the range of a float"},
        FailCase{R"({"cmd":"drag","object":"Canvas/Pause/Resume","dx":-1e308})",
                 "\"dx\" is out of the range"},
        FailCase{R"({"cmd":"place","object":"Car","position":[0,0,1e308]})", "out of the range of a float"},
        FailCase{R"({"cmd":"call","object":"Car","component":"Probe","op":"AddSpeed","args":[1e308]})",
                 "argument 1 is out of the range of a float"},
        FailCase{
            R"({"cmd":"call","object":"Car","component":"Probe","op":"Doubled","args":[18446744073709551615]})",
            "arguments do not fit"}));

// A write the disk refuses fails the command that made it: the driver must not believe it saved.
TEST(Automation, ASetTheDiskRefusesFailsTheCommand) {
    // This 200 KiB value can't fit under the 128 KiB limit set below, while the small Currency
    // value can. The first set must therefore succeed and the second fail.
    const std::string big(200 * 1024, 'x');
    ScriptRun run;
    {
        // The inner block ends this object's life before the checks; run is declared outside so
        // that it survives.
        testing_support::DiskFull full(128 * 1024);
        run = runScript(R"({"cmd":"set","key":"Currency","int":5})"
                        "\n"
                        R"({"cmd":"set","key":"note","string":")" +
                        big + "\"}\n" + R"({"cmd":"frames","n":1})" + "\n");
    }
    EXPECT_EQ(run.status, 1);
    // Both set commands answer; the frames command after the failure isn't run.
    ASSERT_EQ(run.answers.size(), 2u) << run.err;
    EXPECT_TRUE(run.answers[0].find("ok")->asBool());
    const std::string error = run.answers[1].find("error")->asString();
    EXPECT_NE(error.find("\"note\" could not be saved"), std::string::npos) << error;
}
