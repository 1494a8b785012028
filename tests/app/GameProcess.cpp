/*
 * Starts the game binary as a child process on three pipes and gathers its output in two buffers.
 * All reading goes through pump(): readLine() calls it until a whole line is there, wait() until
 * both output pipes have ended, after which the child is reaped. A descriptor is -1 once closed
 * and status_ is negative until the child is reaped, and the other methods rely on these marks.
 */
#include "GameProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace app_tests {

GameProcess::GameProcess(const std::vector<std::string>& args) {
    int in[2], out[2], err[2];
    if (pipe(in) || pipe(out) || pipe(err)) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    // The child needs only the copies on 0, 1 and 2. If it kept in[1], its own standard input
    // could never reach its end.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
        posix_spawn_file_actions_addclose(&fa, fd);
    std::vector<std::string> full{HG_GAME_BINARY};
    full.insert(full.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : full)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int rc = posix_spawn(&pid_, HG_GAME_BINARY, &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // The parent drops the child's ends. With out[1] or err[1] still open here, no end of output
    // would ever arrive and wait() would loop forever.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    out_ = out[0];
    errFd_ = err[0];
    if (rc != 0) throw std::runtime_error("cannot start " HG_GAME_BINARY);
    std::signal(SIGPIPE, SIG_IGN); // a game that has ended must not take the test down with it
}

GameProcess::~GameProcess() {
    // Reached without wait() when an ASSERT leaves a test early; the game is then killed and
    // reaped.
    if (status_ < 0 && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    for (int fd : {in_, out_, errFd_})
        if (fd >= 0) close(fd);
}

void GameProcess::write(const std::string& text) {
    size_t done = 0;
    while (in_ >= 0 && done < text.size()) {
        ssize_t n = ::write(in_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
}

void GameProcess::closeInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
}

void GameProcess::sendSignal(int sig) {
    if (pid_ > 0 && status_ < 0) kill(pid_, sig);
}

bool GameProcess::pump(int timeoutMs) {
    pollfd fds[2];
    int n = 0;
    if (out_ >= 0) fds[n++] = {out_, POLLIN, 0};
    if (errFd_ >= 0) fds[n++] = {errFd_, POLLIN, 0};
    if (n == 0) return false;
    // A timeout also returns true: false means only that both pipes are closed.
    if (poll(fds, nfds_t(n), timeoutMs) <= 0) return true;
    for (int i = 0; i < n; ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buf[65536];
        ssize_t got = read(fds[i].fd, buf, sizeof buf);
        if (got > 0) {
            (fds[i].fd == out_ ? outBuf_ : err_).append(buf, size_t(got));
        } else if (got == 0 || errno != EINTR) {
            close(fds[i].fd);
            (fds[i].fd == out_ ? out_ : errFd_) = -1;
        }
    }
    return true;
}

std::optional<std::string> GameProcess::readLine(std::chrono::milliseconds timeout) {
    // Fixed once, so steady output on stderr cannot stretch the timeout.
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (auto nl = outBuf_.find('\n'); nl != std::string::npos) {
            std::string line = outBuf_.substr(0, nl);
            outBuf_.erase(0, nl + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        // Comes after the buffer search, so a timeout of 0 still hands out lines already buffered,
        // as restLines() needs.
        if (left.count() <= 0 || out_ < 0) return std::nullopt;
        pump(int(left.count()));
    }
}

int GameProcess::wait() {
    closeInput();
    // Drained before waitpid, because a child blocked on a full pipe would never exit.
    while (out_ >= 0 || errFd_ >= 0)
        pump(1000);
    int st = 0;
    while (waitpid(pid_, &st, 0) < 0 && errno == EINTR) {
    }
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return status_;
}

std::vector<std::string> GameProcess::restLines() {
    std::vector<std::string> lines;
    while (auto l = readLine(std::chrono::milliseconds(0)))
        lines.push_back(*l);
    // Keeps a last line that lacks its newline and empties the buffer.
    if (!outBuf_.empty()) lines.push_back(std::exchange(outBuf_, {}));
    return lines;
}

GameRun runGame(const std::vector<std::string>& args, const std::string& input) {
    GameProcess p(args);
    p.write(input);
    GameRun r;
    r.status = p.wait();
    r.lines = p.restLines();
    r.err = p.errText();
    return r;
}

} // namespace app_tests
