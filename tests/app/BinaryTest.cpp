// The real game binary, driven through pipes as outside programs drive it.
#include "GameProcess.h"
#include "engine/core/Value.h"
#include "support/TestWorld.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using app_tests::GameProcess;
using app_tests::runGame;
using engine::Dyn;

namespace {
// Arguments shared by most runs here: no video, the --fast flag and the test's own folder, with
// the caller's flags added after them. Only the path is passed on, so `data` must outlive each
// game started with it.
std::vector<std::string> headless(const TempDir& data, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--video", "none", "--fast", "--data-dir", data.path().string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}
// Counts newline characters, so text without a final newline counts one less. A result of 1 for an
// error therefore also proves that a newline was written.
size_t lineCount(const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\n')); }
} // namespace

TEST(GameBinary, BadArgumentsExitTwoWithOneLineOnStderr) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"}, {"--frames"}, {"--seconds", "1", "--frames", "1"}, {"--script", "/nonexistent/s.jsonl"}};
    // The four cases are an unknown flag, a flag without its value, two run lengths at once and a
    // script that does not exist. Standard output must stay empty, since a driver reads answers
    // there.
    for (const auto& args : cases) {
        auto r = runGame(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(lineCount(r.err), 1u) << r.err;
        EXPECT_TRUE(r.lines.empty());
    }
}

TEST(GameBinary, HelpPrintsUsage) {
    auto r = runGame({"--help"});
    EXPECT_EQ(r.status, 0);
    // Stops the test here when nothing was printed, because the next line indexes the first
    // element.
    ASSERT_FALSE(r.lines.empty());
    EXPECT_NE(r.lines[0].find("usage: highway-gunner"), std::string::npos);
}

TEST(GameBinary, ScreenshotsWithoutARendererAreABadArgument) {
    TempDir data;
    // headless() already asks for --video none, which contradicts --screenshot. The clash counts
    // as a bad argument, hence status 2 and no picture on disk.
    auto r = runGame(headless(data, {"--frames", "1", "--screenshot", (data.path() / "s.png").string()}));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--screenshot needs a renderer"), std::string::npos) << r.err;
    EXPECT_EQ(lineCount(r.err), 1u) << r.err;
    EXPECT_FALSE(std::filesystem::exists(data.path() / "s.png"));
}

TEST(GameBinary, FreeRunWritesTheFinalDumpOfTheGamesScenes) {
    TempDir data;
    const auto file = data.path() / "state.json";
    auto r = runGame(headless(data, {"--frames", "30", "--seed", "3", "--dump-state", file.string()}));
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream f(file);
    Dyn d = Dyn::parseJson(std::string((std::istreambuf_iterator<char>(f)), {}));
    EXPECT_EQ(d.find("frame")->asInt(), 30);
    // 30 frames at the default step of 1/60 second make 30 / 60 = 0.5 seconds.
    EXPECT_NEAR(d.find("unscaledTime")->asDouble(), 0.5, 1e-6);
    EXPECT_EQ(d.find("activeScene")->asInt(), 0);
    // Comparing the serialised text also fixes the order of the scenes and of their keys. Only
    // scene 0 is loaded, which agrees with activeScene above.
    EXPECT_EQ(
        d.find("scenes")->toJson(),
        R"([{"index":0,"name":"MainMenu","loaded":true},{"index":1,"name":"Gameplay","loaded":false},)"
        R"({"index":2,"name":"Loading","loaded":false},{"index":3,"name":"InformationPanel","loaded":false},)"
        R"({"index":4,"name":"CutScene","loaded":false},{"index":5,"name":"ArtTest","loaded":false}])");
}

TEST(GameBinary, ADumpThatCannotBeWrittenFailsTheRun) {
    TempDir data;
    auto r = runGame(headless(data, {"--frames", "1", "--dump-state", "/nonexistent-folder/state.json"}));
    // The arguments themselves are valid, so this is a failed run with status 1, not a usage error
    // with status 2.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write \"/nonexistent-folder/state.json\""), std::string::npos) << r.err;
}

TEST(GameBinary, ScriptFromAFileAnswersThenDumpsOnStdout) {
    TempDir data;
    const auto script = data.path() / "s.jsonl";
    // The temporary stream is destroyed at the end of this statement, so the script is flushed and
    // closed before the game opens it.
    std::ofstream(script) << "{\"cmd\":\"set\",\"key\":\"level\",\"int\":4}\n"
                             "{\"cmd\":\"frames\",\"n\":2}\n"
                             "{\"cmd\":\"quit\"}\n"
                             "{\"cmd\":\"frames\",\"n\":100}\n";
    auto r = runGame(headless(data, {"--script", script.string(), "--dump-state", "-"}));
    ASSERT_EQ(r.status, 0) << r.err;
    // Three answers up to and including quit, then the dump as one more line: 3 + 1 = 4. The
    // command after quit gets no answer.
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[0], R"({"line":1,"ok":true})");
    EXPECT_EQ(r.lines[2], R"({"line":3,"ok":true})");
    Dyn d = Dyn::parseJson(r.lines[3]);
    // A count of 2, not 102, shows that the 100 frames after quit never ran.
    EXPECT_EQ(d.find("frame")->asInt(), 2);
    ASSERT_TRUE(d.find("prefs")->find("level"));
    EXPECT_EQ(d.find("prefs")->find("level")->asInt(), 4);
}

TEST(GameBinary, SavedStateOutlivesTheRunInItsDataFolder) {
    TempDir data;
    // This script has no quit: the run ends when its input closes, and the value must be saved by
    // then. runGame returns only after the process has exited, so the second run finds the folder
    // released.
    auto first =
        runGame(headless(data, {"--script", "-"}), "{\"cmd\":\"set\",\"key\":\"Currency\",\"int\":900}\n");
    ASSERT_EQ(first.status, 0) << first.err;
    auto second = runGame(headless(data, {"--script", "-"}), "{\"cmd\":\"get\",\"key\":\"Currency\"}\n");
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_EQ(second.lines.size(), 1u);
    // The line number starts again at 1, as it counts the lines of this run's own script.
    EXPECT_EQ(second.lines[0], R"({"line":1,"ok":true,"key":"Currency","value":900})");
}

TEST(GameBinary, FailedExpectExitsOneNamingItsLine) {
    TempDir data;
    auto r = runGame(
        headless(data, {"--script", "-"}),
        "{\"cmd\":\"frames\",\"n\":1}\n\n{\"cmd\":\"expect\",\"object\":\"Nothing\",\"active\":true}\n"
        "{\"cmd\":\"frames\",\"n\":1}\n");
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[1], R"({"line":3,"ok":false,"error":"no object at path \"Nothing\""})");
    EXPECT_EQ(r.err, "line 3: no object at path \"Nothing\"\n");
}

TEST(GameBinary, HoldsAConversationOnStdin) {
    TempDir data;
    GameProcess game(headless(data, {"--script", "-"}));
    // Each answer arrives before the next command is written.
    game.writeLine(R"({"cmd":"frames","n":5})");
    // Standard input is still open here, so an answer the game held back until exit would leave
    // readLine waiting for its 30 second timeout and returning nullopt.
    auto a1 = game.readLine();
    ASSERT_TRUE(a1);
    EXPECT_EQ(Dyn::parseJson(*a1).find("frame")->asInt(), 5);

    game.writeLine(R"({"cmd":"set","key":"Currency","int":250})");
    // The answer has to be taken even though its text is not looked at; otherwise the next
    // readLine would return it in place of the answer to get.
    ASSERT_TRUE(game.readLine());
    game.writeLine(R"({"cmd":"get","key":"Currency"})");
    auto a3 = game.readLine();
    ASSERT_TRUE(a3);
    const Dyn answer = Dyn::parseJson(*a3);
    EXPECT_EQ(answer.find("line")->asInt(), 3);
    EXPECT_EQ(answer.find("value")->asInt(), 250);

    // The driver decides its next command from the answer it got.
    game.writeLine(R"({"cmd":"frames","n":)" + std::to_string(answer.find("value")->asInt() / 50) + "}");
    // 250 / 50 asks for 5 more frames, so the count goes from 5 to 10.
    auto a4 = game.readLine();
    ASSERT_TRUE(a4);
    EXPECT_EQ(Dyn::parseJson(*a4).find("frame")->asInt(), 10);

    // wait() closes the game's input, and that end of input must count as a normal finish.
    EXPECT_EQ(game.wait(), 0) << game.errText();
    EXPECT_TRUE(game.restLines().empty());
}

TEST(GameBinary, AnInterruptEndsAConversationNormallyWithTheFinalDump) {
    TempDir data;
    GameProcess game(headless(data, {"--script", "-", "--dump-state", "-"}));
    game.writeLine(R"({"cmd":"frames","n":4})");
    // Reading the answer first makes sure the 4 frames are done before the signal is sent.
    ASSERT_TRUE(game.readLine());
    // The game now waits for the next command; an interrupt ends the wait and the run.
    game.sendSignal(SIGINT);
    // The input is not closed until wait() below, so it is the signal that brings out the dump.
    auto dump = game.readLine();
    ASSERT_TRUE(dump);
    EXPECT_EQ(Dyn::parseJson(*dump).find("frame")->asInt(), 4);
    // Had SIGINT killed the process, wait() would give 128 + 2 = 130 instead of 0.
    EXPECT_EQ(game.wait(), 0) << game.errText();
}

TEST(GameBinary, AFreeRunWithoutLengthRunsUntilInterrupted) {
    TempDir data;
    GameProcess game(headless(data, {"--dump-state", "-"}));
    // The saved-state file appears once the game is set up and listening for signals.
    for (int i = 0; i < 3000 && !std::filesystem::exists(data.path() / "prefs.db"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above gives up after 3000 sleeps of 10 ms, about 30 seconds, and the signal is then
    // sent anyway. A SIGTERM that arrived before the game handled it would kill the process
    // without a dump, and wait() would give 143.
    game.sendSignal(SIGTERM);
    auto dump = game.readLine();
    ASSERT_TRUE(dump) << game.errText();
    // Only the presence of the count is checked, since the number of frames run before the signal
    // varies.
    EXPECT_TRUE(Dyn::parseJson(*dump).find("frame"));
    EXPECT_EQ(game.wait(), 0) << game.errText();
}

// Two games on one data folder would overwrite each other's cash: the second one is turned away.
TEST(GameBinary, ASecondGameOnTheSameDataFolderSaysWhyAndExitsOne) {
    TempDir data;
    GameProcess first(headless(data, {"--script", "-"}));
    first.writeLine(R"({"cmd":"set","key":"Currency","int":1000})");
    // The answer proves that the first game is running on the folder before the second one starts.
    ASSERT_TRUE(first.readLine()) << first.errText();

    // The amount differs from the first game's 1000, so a write that slipped through would show in
    // the later reads.
    auto second = runGame(headless(data, {"--script", "-"}), R"({"cmd":"set","key":"Currency","int":100})"
                                                             "\n");
    EXPECT_EQ(second.status, 1);
    EXPECT_TRUE(second.lines.empty());
    EXPECT_NE(second.err.find("another game"), std::string::npos) << second.err;
    EXPECT_NE(second.err.find(data.path().string()), std::string::npos) << second.err;
    EXPECT_EQ(lineCount(second.err), 1u) << second.err;

    first.writeLine(R"({"cmd":"get","key":"Currency"})");
    auto answer = first.readLine();
    ASSERT_TRUE(answer);
    EXPECT_EQ(Dyn::parseJson(*answer).find("value")->asInt(), 1000);
    // The first game must be fully gone before the third starts, or the third could be turned away
    // as well.
    EXPECT_EQ(first.wait(), 0) << first.errText();

    // Once the first game has ended, the folder is free again.
    auto third = runGame(headless(data, {"--script", "-"}), R"({"cmd":"get","key":"Currency"})"
                                                            "\n");
    EXPECT_EQ(third.status, 0) << third.err;
    ASSERT_EQ(third.lines.size(), 1u);
    EXPECT_EQ(Dyn::parseJson(third.lines[0]).find("value")->asInt(), 1000);
}

// A script may come through any stream: /dev/stdin, a named pipe.
TEST(GameBinary, ScriptsComeFromPipesAndDevStdin) {
    TempDir data;
    // runGame feeds this text through a pipe, so opening /dev/stdin in the game opens that pipe.
    auto viaStdin = runGame(headless(data, {"--script", "/dev/stdin"}), R"({"cmd":"frames","n":2})"
                                                                        "\n");
    EXPECT_EQ(viaStdin.status, 0) << viaStdin.err;
    ASSERT_EQ(viaStdin.lines.size(), 1u);
    EXPECT_EQ(Dyn::parseJson(viaStdin.lines[0]).find("frame")->asInt(), 2);

    const auto fifo = data.path() / "commands";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a named pipe for writing blocks until a reader opens it. The reader is the game
    // started below, so the writer needs its own thread.
    std::thread writer([&] {
        std::ofstream out(fifo);
        out << R"({"cmd":"frames","n":3})"
            << "\n";
    });
    TempDir data2;
    auto viaPipe = runGame(headless(data2, {"--script", fifo.string()}));
    // Joined before the checks: an ASSERT that returned with the thread still joinable would end
    // the whole test program through std::terminate.
    writer.join();
    EXPECT_EQ(viaPipe.status, 0) << viaPipe.err;
    ASSERT_EQ(viaPipe.lines.size(), 1u);
    EXPECT_EQ(Dyn::parseJson(viaPipe.lines[0]).find("frame")->asInt(), 3);
}
