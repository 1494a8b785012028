/*
 * Finds the folder for saved state and guards it with an advisory lock on a file called game.lock
 * inside it. The lock belongs to the open descriptor, which DataDirLock owns, so closing it is all
 * the release needs. The file itself stays behind, and its presence alone does not mean the folder
 * is in use.
 */
#include "engine/prefs/DataDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

std::filesystem::path defaultDataDir(const std::string& folder) {
    // A relative XDG_DATA_HOME is invalid and must be ignored, or the save would follow the
    // working folder around.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / folder;

    // Without HOME the user database is asked; if that has no home folder either, the result is an
    // empty path.
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !*home) return {};
    return std::filesystem::path(home) / ".local" / "share" / folder;
}

std::unique_ptr<DataDirLock> DataDirLock::acquire(const std::filesystem::path& dir, Outcome& outcome,
                                                  std::string& why) {
    std::error_code ec;
    // An error here is not checked, because the open below fails too if the folder is missing.
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path path = dir / "game.lock";
    bool writable = true;
    // O_CLOEXEC keeps the descriptor out of programs started with exec, which would otherwise hold
    // the lock after the game ends.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        writable = false;
        // flock works on a read-only descriptor as well; only the process number cannot be written
        // then.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        outcome = Outcome::Unavailable;
        why = std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since later calls may overwrite errno.
        const int e = errno;
        if (e == EWOULDBLOCK) {
            char pid[32] = {};
            const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
            const std::string holder = n > 0 ? std::string(pid, static_cast<size_t>(n)) : std::string();
            outcome = Outcome::Taken;
            why = "another game" + (holder.empty() ? std::string() : " (process " + holder + ")") +
                  " is using the data folder \"" + dir.string() + "\"";
        } else {
            outcome = Outcome::Unavailable;
            why = std::strerror(e);
        }
        ::close(fd);
        return nullptr;
    }
    // Who holds it, for the message of the game that is turned away.
    if (writable) {
        const std::string pid = std::to_string(::getpid());
        // Emptied first, or writing 678 over 12345 would leave 67845.
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
            // The lock holds without the note.
        }
    }
    outcome = Outcome::Held;
    return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

DataDirLock::~DataDirLock() { ::close(fd_); }

} // namespace engine
