#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Where the game keeps its saved state: $XDG_DATA_HOME/<folder>, else ~/.local/share/<folder>
// (the game names the folder). Empty when neither variable nor a home folder can be found.
std::filesystem::path defaultDataDir(const std::string& folder);

// One game per data folder: two games writing the same saved state would overwrite each other's
// cash. The lock is held as long as the object lives and goes with the process, however it ends.
class DataDirLock {
public:
    enum class Outcome {
        Held,       // this game has the folder
        Taken,      // another game has it; `why` names it
        Unavailable // no lock can be made there (a read-only folder, where nothing is saved anyway)
    };
    static std::unique_ptr<DataDirLock> acquire(const std::filesystem::path& dir, Outcome& outcome,
                                                std::string& why);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

private:
    explicit DataDirLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace engine
