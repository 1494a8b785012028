// Saved state that the file system refuses: a file or folder the player may not read or write,
// and a disk that fills up while the game runs. None of it is damage, and none of it may look to
// the player like lost progress.
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include "FileBytes.h"
#include "support/DiskFull.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::PrefsStore;
using prefs_test::readFile;
using testing_support::DiskFull;

constexpr uid_t kPlayer = 65534; // root reads and writes anything, so the case runs as nobody

bool hasDamagedFile(const fs::path& dir) {
    for (const auto& f : fs::directory_iterator(dir))
        if (f.path().filename().string().find("damaged") != std::string::npos) return true;
    return false;
}

// What a store opened by the player saw: whether it saves, its log lines and two of its keys.
struct Opened {
    bool persistent = false;
    std::vector<std::string> log;
    int currency = -1;
    int level = -1;
};

// Opens `dir` in a child process with the player's permissions (as nobody when the test runs as
// root), so file modes mean what they mean on a phone.
Opened openAsPlayer(const fs::path& dir) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (geteuid() == 0 && (setgid(kPlayer) != 0 || setuid(kPlayer) != 0)) _exit(3);
        engine::logging::clear();
        PrefsStore store(dir);
        std::string out = std::string(store.persistent() ? "1" : "0") + '\0' +
                          std::to_string(store.getInt("Currency", -1)) + '\0' +
                          std::to_string(store.getInt("level", -1)) + '\0';
        for (const auto& l : engine::logging::lines())
            out += l + '\0';
        const ssize_t n = write(fds[1], out.data(), out.size());
        _exit(n == static_cast<ssize_t>(out.size()) ? 0 : 4);
    }
    close(fds[1]);
    std::string bytes;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        bytes.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the player's process failed";
    std::vector<std::string> parts;
    for (size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
        parts.push_back(bytes.substr(start, end - start));
    Opened o;
    if (parts.size() < 3) return o;
    o.persistent = parts[0] == "1";
    o.currency = std::stoi(parts[1]);
    o.level = std::stoi(parts[2]);
    o.log.assign(parts.begin() + 3, parts.end());
    return o;
}

struct Refusal {
    const char* what;
    mode_t fileMode;
    mode_t folderMode;
    bool keysReadable;
    const char* says; // in the one log line
};
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }

class PrefsRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(PrefsRefused, LeavesTheFileUntouchedSaysSoAndReadsWhatItCan) {
    const Refusal& c = GetParam();
    TempDir tmp;
    fs::permissions(tmp.path(), fs::perms(0755));
    const fs::path dir = tmp.path() / "data";
    {
        PrefsStore store(dir);
        ASSERT_TRUE(store.persistent());
        store.setInt("Currency", 1500);
        store.setInt("level", 7);
    }
    const fs::path file = dir / "prefs.db";
    const std::string before = readFile(file);
    for (const auto& f : {dir, file})
        ASSERT_EQ(chown(f.c_str(), kPlayer, kPlayer), 0);
    chmod(file.c_str(), c.fileMode);
    chmod(dir.c_str(), c.folderMode);

    const Opened o = openAsPlayer(dir);
    chmod(dir.c_str(), 0755);
    EXPECT_FALSE(o.persistent);
    ASSERT_EQ(o.log.size(), 1u);
    EXPECT_NE(o.log[0].find(file.string()), std::string::npos) << o.log[0];
    EXPECT_NE(o.log[0].find(c.says), std::string::npos) << o.log[0];
    EXPECT_NE(o.log[0].find("ermission denied"), std::string::npos) << o.log[0];
    EXPECT_EQ(o.log[0].find("damaged"), std::string::npos) << o.log[0];
    EXPECT_EQ(o.currency, c.keysReadable ? 1500 : -1);
    EXPECT_EQ(o.level, c.keysReadable ? 7 : -1);

    EXPECT_EQ(readFile(file), before) << "the file is left as it was";
    EXPECT_FALSE(hasDamagedFile(dir));
    chmod(file.c_str(), 0644);
    PrefsStore reopened(dir);
    EXPECT_EQ(reopened.getInt("Currency"), 1500) << "nothing was lost once the permissions are mended";
}

INSTANTIATE_TEST_SUITE_P(Prefs, PrefsRefused,
                         ::testing::Values(Refusal{"file_of_mode_000", 0000, 0755, false, "cannot be read"},
                                           Refusal{"read_only_folder", 0644, 0555, true,
                                                   "cannot be written"}),
                         [](const auto& info) { return std::string(info.param.what); });

size_t linesWith(const std::vector<std::string>& lines, std::string_view text) {
    size_t n = 0;
    for (const auto& l : lines)
        n += l.find(text) != std::string::npos;
    return n;
}

TEST(PrefsDiskFull, EveryFailedWriteAnswersFalseAndIsReportedWithoutFloodingTheLog) {
    TempDir dir;
    PrefsStore store(dir.path());
    ASSERT_TRUE(store.persistent());
    EXPECT_TRUE(store.setInt("Currency", 1000));
    const std::string big(16 * 1024, 'x');
    engine::logging::clear();
    int failed = 0;
    {
        DiskFull full(64 * 1024);
        for (int i = 0; i < 40; ++i)
            failed += !store.setString("note" + std::to_string(i), big);
        EXPECT_FALSE(store.setInt("Currency", 1100)) << "a small write fails as well once the disk is full";
        EXPECT_NE(store.lastWriteError(), "");
    }
    EXPECT_GT(failed, 30);
    EXPECT_EQ(store.getInt("Currency"), 1100) << "the game goes on with the value";
    auto lines = engine::logging::take();
    EXPECT_GE(linesWith(lines, "could not save"), 1u);
    EXPECT_LT(lines.size(), 5u) << "a burst of failures is reported at most once a second";
    for (const auto& l : lines)
        EXPECT_EQ(l.find('\n'), std::string::npos);

    // Space again: the write goes through, and the next failure is reported at once.
    EXPECT_TRUE(store.setInt("Currency", 1200));
    EXPECT_EQ(store.lastWriteError(), "");
    {
        DiskFull full(1);
        EXPECT_FALSE(store.setString("late", big));
    }
    lines = engine::logging::take();
    ASSERT_EQ(linesWith(lines, "could not save \"late\""), 1u);

    PrefsStore reopened(dir.path());
    EXPECT_EQ(reopened.getInt("Currency"), 1200);
}

} // namespace
