// A stop signal ends the game after the current frame; a frame that never ends is cut short once the
// grace time has passed. Each case runs in a child process, with a grace of one second.
#include "app/StopSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct StopCase {
    const char* name;
    int signal;
    bool stuck;         // the frame never ends
    int expectedStatus; // exit status of the child
    bool expectOverdue; // the overdue line on standard error
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopSignals : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSignals, AStopEndsTheRunAndAStuckFrameIsCutShort) {
    const auto& c = GetParam();
    int err[2];
    ASSERT_EQ(pipe(err), 0);
    const auto started = Clock::now();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(err[1], STDERR_FILENO);
        close(err[0]);
        app::installStopSignals(1);
        raise(c.signal);
        std::atomic<long> work{0};
        if (c.stuck)
            for (;;)
                work.fetch_add(1); // a frame that never ends
        // An orderly end: the frame notices the request and the run winds down within the grace.
        if (!app::stopRequested()) _exit(3);
        std::this_thread::sleep_for(300ms);
        _exit(0);
    }
    close(err[1]);
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() - started < 10s)
        std::this_thread::sleep_for(20ms);
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        close(err[0]);
        FAIL() << "the child did not end within 10 s";
    }
    const auto took = Clock::now() - started;
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;)
        text.append(buf, size_t(n));
    close(err[0]);

    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), c.expectedStatus);
    EXPECT_EQ(text.find("did not stop in time") != std::string::npos, c.expectOverdue) << text;
    if (c.expectOverdue) {
        EXPECT_GE(took, 900ms) << "cut short before the grace was over";
        EXPECT_LT(took, 5s);
    }
}

INSTANTIATE_TEST_SUITE_P(App, StopSignals,
                         ::testing::Values(StopCase{"StuckAfterSigterm", SIGTERM, true, 128 + SIGTERM, true},
                                           StopCase{"StuckAfterSigint", SIGINT, true, 128 + SIGINT, true},
                                           StopCase{"OrderlyEndAfterSigterm", SIGTERM, false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
