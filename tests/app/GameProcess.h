#pragma once
// Runs the real game binary with pipes on its standard input, output and error, so a test can
// hold a conversation with it or feed it a whole script.
#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace app_tests {

class GameProcess {
public:
    explicit GameProcess(const std::vector<std::string>& args);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    void write(const std::string& text);
    void writeLine(const std::string& line) { write(line + "\n"); }
    void closeInput();
    void sendSignal(int sig);
    // The next line of standard output; nullopt at its end or after the timeout.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Closes the input, reads everything that is left and returns the exit status.
    int wait();

    // Standard output lines not yet returned by readLine (filled by wait), and all of stderr.
    std::vector<std::string> restLines();
    const std::string& errText() const { return err_; }

private:
    bool pump(int timeoutMs); // reads what is there; false when nothing is left to read
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, errFd_ = -1;
    std::string outBuf_, err_;
    int status_ = -1;
};

struct GameRun {
    int status = -1;
    std::vector<std::string> lines; // standard output
    std::string err;
};
// Runs the game with `args`, writes `input` to its standard input and closes it.
GameRun runGame(const std::vector<std::string>& args, const std::string& input = "");

} // namespace app_tests
