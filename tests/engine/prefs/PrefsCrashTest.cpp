/*
 * Checks that a write which PrefsStore has returned from survives SIGKILL. A forked child writes
 * steps without end and sends each step's number through a pipe once its write has returned. The
 * parent kills it after at least 600 reports, opens a new store on the same folder and looks up
 * each reported step. writeStep() and stepKept() both work the value out from the step number, so
 * a change to one formula needs the same change in the other.
 */
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using engine::PrefsStore;

// Appended rather than "k" + to_string(i): GCC 12 at -O3 takes that form for an overlapping copy.
std::string stepKey(std::uint32_t i) {
    std::string key = "k";
    key += std::to_string(i);
    return key;
}

// The value written for storm step i; the three types take turns.
void writeStep(PrefsStore& store, std::uint32_t i) {
    const std::string key = stepKey(i);
    // Step 3 stores k3 = 3 * 7 - 1000 = -979, step 4 stores k4 = 2.25 and step 5 stores k5 = "v5".
    switch (i % 3) {
    case 0:
        store.setInt(key, static_cast<int>(i) * 7 - 1000);
        break;
    case 1:
        store.setFloat(key, static_cast<float>(i) * 0.5f + 0.25f);
        break;
    default:
        store.setString(key, std::string("v").append(std::to_string(i)));
        break;
    }
    // Written after the step's own key, so finding i here means that the write of that key had
    // already returned.
    store.setInt("last", static_cast<int>(i));
}

bool stepKept(const PrefsStore& store, std::uint32_t i) {
    const std::string key = stepKey(i);
    switch (i % 3) {
    case 0:
        // The fallback -1 cannot pass for a stored value: 7i - 1000 = -1 would need i = 999 / 7,
        // which is not whole.
        return store.getInt(key, -1) == static_cast<int>(i) * 7 - 1000;
    case 1:
        return store.getFloat(key, -1.f) == static_cast<float>(i) * 0.5f + 0.25f;
    default:
        return store.getString(key) == std::string("v").append(std::to_string(i));
    }
}

// The game can be killed at any moment (the phone reclaims it, the player swipes it away).
TEST(PrefsCrash, KillMidStormLosesNoWriteThatHadReturned) {
    TempDir dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        PrefsStore store(dir.path());
        // _exit() skips the exit handlers and buffered output that the child inherited from the
        // test process.
        if (!store.persistent()) _exit(2);
        for (std::uint32_t i = 0;; ++i) {
            writeStep(store, i);
            if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
        }
    }
    // While the parent held a write end, read() would not report the end of the pipe, and the
    // draining loop after the kill would hang.
    close(fds[1]);
    // Whatever happens below, the child does not outlive the test.
    struct Reaper {
        pid_t pid;
        int status = 0;
        bool reaped = false;
        void kill() {
            // The destructor calls this again after the test has; once waitpid() has collected the
            // child, its pid may belong to another process.
            if (reaped) return;
            ::kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            reaped = true;
        }
        ~Reaper() { kill(); }
    } reaper{child};

    std::string bytes;
    auto readSome = [&] {
        char buf[4096];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n > 0) bytes.append(buf, static_cast<size_t>(n));
        return n > 0 || (n < 0 && errno == EINTR);
    };
    constexpr size_t kKillAfter = 600;
    while (bytes.size() / sizeof(std::uint32_t) < kKillAfter)
        ASSERT_TRUE(readSome()) << "the writer stopped before it was killed";
    reaper.kill();
    ASSERT_TRUE(WIFSIGNALED(reaper.status) && WTERMSIG(reaper.status) == SIGKILL);
    // Reports still in the pipe also stand for writes that had returned, so they are read and
    // checked too.
    while (readSome()) {
    }
    close(fds[0]);

    const size_t reported = bytes.size() / sizeof(std::uint32_t);
    engine::logging::clear();
    PrefsStore store(dir.path());
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(engine::logging::lines().empty()) << engine::logging::lines().front();
    std::vector<std::uint32_t> lost;
    for (size_t n = 0; n < reported; ++n) {
        std::uint32_t i;
        std::memcpy(&i, bytes.data() + n * sizeof i, sizeof i);
        ASSERT_EQ(i, n);
        if (!stepKept(store, i)) lost.push_back(i);
    }
    EXPECT_TRUE(lost.empty()) << lost.size() << " of " << reported
                              << " reported writes were lost, the first at step " << lost.front();
    // The kill may land after the next step returned but before it was reported.
    const int last = store.getInt("last", -1);
    // With 600 reports, numbered 0 to 599, last may be 599 or 600.
    EXPECT_GE(last, static_cast<int>(reported) - 1);
    EXPECT_LE(last, static_cast<int>(reported));

    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(f.path().filename().string().find("damaged"), std::string::npos) << f.path();
}

} // namespace
