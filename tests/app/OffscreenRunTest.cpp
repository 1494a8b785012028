// The game drawn without a display: screenshots from the command line and from automation.
#include "GameProcess.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using app_tests::runGame;

namespace {
// The first signature byte is skipped and the next three must read "PNG". A missing file or one
// under 8 bytes leaves the stream failed, so the size is not asked for. The size limit rejects a
// file that holds little more than a header.
bool isPng(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    char sig[8] = {};
    f.read(sig, 8);
    return f && std::string(sig + 1, 3) == "PNG" && std::filesystem::file_size(p) > 1000;
}
} // namespace

TEST(OffscreenRun, ScreenshotFlagWritesTheLastFrame) {
    TempDir data;
    auto shot = data.path() / "menu.png";
    auto r = runGame({"--video", "offscreen", "--fast", "--frames", "5", "--data-dir", data.path().string(),
                      "--screenshot", shot.string()});
    // Only this message skips the test. Other failures go on to the assertion below.
    if (r.status != 0 && r.err.find("cannot show the game") != std::string::npos)
        GTEST_SKIP() << "no GL context on this machine: " << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(isPng(shot));
}

// A picture that did not reach the disk is a failed run, at the size asked for when it did.
TEST(OffscreenRun, ScreenshotsAreAsLargeAsAskedAndOneNotFullyWrittenFailsTheRun) {
    TempDir data;
    // On Linux /dev/full opens normally but refuses written data as if the disk were full, so this
    // reaches the write error, not the open error.
    auto full = runGame({"--video", "offscreen", "--fast", "--frames", "2", "--data-dir",
                         data.path().string(), "--screenshot=/dev/full"});
    if (full.status != 0 && full.err.find("cannot show the game") != std::string::npos)
        GTEST_SKIP() << "no GL context on this machine: " << full.err;
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("cannot write /dev/full"), std::string::npos) << full.err;

    auto shot = data.path() / "wide.png";
    auto r = runGame({"--video", "offscreen", "--fast", "--frames", "2", "--size", "2400x1080", "--data-dir",
                      data.path().string(), "--screenshot", shot.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream f(shot, std::ios::binary);
    unsigned char header[24] = {};
    f.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG stores its numbers with the highest byte first. The casts to unsigned keep the shift by
    // 24 out of the sign bit of an int.
    const auto be32 = [&](int at) {
        return (unsigned(header[at]) << 24) | (unsigned(header[at + 1]) << 16) |
               (unsigned(header[at + 2]) << 8) | unsigned(header[at + 3]);
    };
    // The width follows the 8-byte signature and the 4-byte length and 4-byte type of the first
    // chunk, so it starts at 16, and the height at 20. For 2400 the bytes are 0, 0, 9, 96: 9 * 256
    // + 96.
    EXPECT_EQ(be32(16), 2400u);
    EXPECT_EQ(be32(20), 1080u);
}

TEST(OffscreenRun, AutomationLoadsTheArtSceneAndTakesScreenshots) {
    TempDir data;
    auto shot = data.path() / "art.png";
    std::string script = R"({"cmd":"load","scene":5,"mode":"single"})"
                         "\n"
                         R"({"cmd":"frames","n":3})"
                         "\n"
                         R"({"cmd":"expect","object":"Helicopter/MainRotor","active":true})"
                         "\n"
                         R"({"cmd":"screenshot","file":")" +
                         shot.string() +
                         R"("})"
                         "\n"
                         R"({"cmd":"screenshot","file":"/nonexistent-folder/x.png"})"
                         "\n";
    auto r = runGame({"--video", "offscreen", "--fast", "--script", "-", "--data-dir", data.path().string()},
                     script);
    if (r.status != 0 && r.err.find("cannot show the game") != std::string::npos)
        GTEST_SKIP() << "no GL context on this machine: " << r.err;
    // Each of the five commands is answered, even the failing last one. Checked first because the
    // lines are indexed below.
    ASSERT_EQ(r.lines.size(), 5u) << r.err;
    EXPECT_NE(r.lines[3].find("\"ok\":true"), std::string::npos) << r.lines[3];
    EXPECT_TRUE(isPng(shot));
    EXPECT_NE(r.lines[4].find("cannot write"), std::string::npos) << r.lines[4];
    // One failed screenshot fails the run, although the earlier picture was written.
    EXPECT_EQ(r.status, 1);
}
