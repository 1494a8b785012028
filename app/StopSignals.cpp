/*
 * Turns SIGINT and SIGTERM into a flag that the game polls through stopRequested, with an alarm as
 * the fallback. The first handler sets the flag and starts the countdown; if the process is still
 * running when SIGALRM arrives, the second handler ends it. requestStop raises the same flag from
 * code, without a countdown.
 */
#include "app/StopSignals.h"

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace app {
namespace {
std::atomic<bool> g_stop{false};
volatile std::sig_atomic_t g_stopSignal = 0;
volatile std::sig_atomic_t g_graceSeconds = kStopGraceSeconds;

extern "C" void onStopSignal(int sig) {
    g_stop.store(true);
    g_stopSignal = sig;
    alarm(unsigned(g_graceSeconds));
}

extern "C" void onStopOverdue(int) {
    constexpr char kWhy[] = "highway-gunner: the game did not stop in time after the signal; ending it now\n";
    const ssize_t ignored = write(STDERR_FILENO, kWhy, sizeof kWhy - 1);
    (void)ignored;
    // SIGINT (2) gives 130 and SIGTERM (15) gives 143; with no signal recorded, SIGTERM is
    // assumed.
    _exit(128 + (g_stopSignal ? int(g_stopSignal) : SIGTERM));
}
} // namespace

void installStopSignals(unsigned graceSeconds) {
    g_graceSeconds = std::sig_atomic_t(graceSeconds);
    // No SA_RESTART: a read of standard input that waits for the driver returns, so a conversation
    // ends too.
    struct sigaction stop {};
    stop.sa_handler = onStopSignal;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);
    struct sigaction overdue {};
    overdue.sa_handler = onStopOverdue;
    sigemptyset(&overdue.sa_mask);
    sigaction(SIGALRM, &overdue, nullptr);
}

bool stopRequested() { return g_stop.load(); }
void requestStop() { g_stop.store(true); }
void clearStopRequest() { g_stop.store(false); }

} // namespace app
