#pragma once
// The saved-state file underneath the store: the SQLite connection, the checks that a file is a
// sound one of ours, setting a damaged one aside, and the prepared writes. Only engine/prefs
// includes this.
#include "engine/prefs/Prefs.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::prefs_file {
namespace fs = std::filesystem;

using Values = std::unordered_map<std::string, PrefValue>;

// Text from the file or the folder's name may hold anything; a log line stays one line.
std::string printable(std::string_view text);
std::string inQuotes(std::string_view text);
std::string inQuotes(const std::string& text);
std::string inQuotes(const fs::path& p);
// Why the file system refuses `path` for `mode` (R_OK, W_OK), or empty when it allows it. Only a
// refusal is an answer: a missing file is no permission problem.
std::string refusal(const fs::path& path, int mode);

struct Problem {
    std::string text;  // empty when all went well
    bool busy = false; // the file is locked by someone else, which is no damage
    explicit operator bool() const { return !text.empty(); }
};

struct Connection {
    sqlite3* db = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close_v2(db); }
};

Problem openConnection(const fs::path& path, Connection& c);
// Checks that the file is a sound saved-state file of ours and loads its keys. `fresh` tells a
// database with nothing in it yet (a new or empty file), which is ours to set up.
Problem inspect(sqlite3* db, Values& out, bool& fresh);
// Loads a file that may not be written (nor its folder, where the write-ahead log would go):
// read-only first, then as a file nobody changes, which needs no log beside it.
Problem readOnlyLoad(const fs::path& path, Values& out);
bool sameValue(const PrefValue& a, const PrefValue& b);
// Renames the damaged file, and the journal files that belong to it, to a name of its own. A
// journal left behind would be replayed into the fresh file, so one that cannot move is removed.
bool setAside(const fs::path& path, fs::path& aside, std::string& error);
std::string keysNote(size_t count);

} // namespace engine::prefs_file

namespace engine {

struct PrefsStore::File {
    prefs_file::Connection conn; // declared first, so it closes after the statements are finalized
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    // The last write failed: no write is skipped as unchanged until one succeeds.
    bool failing = false;
    std::string lastError;
    // Every failed write is reported, but a full disk fails every write of every frame: a report
    // at most once a second, counting those it stood for.
    std::chrono::steady_clock::time_point lastReport{};
    int unreported = 0;

    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
    }

    // Sets the file up for writing: journal mode, schema of a fresh file, statements.
    prefs_file::Problem prepare(bool fresh);
    // Writes one key (or removes it when `value` is null). Keys and values are bound, never
    // spliced into the statement: they come from outside.
    int step(const std::string& key, const PrefValue* value);
    // False when the write failed (said in the log, at most once a second).
    bool write(const std::string& key, const PrefValue* value, const std::filesystem::path& path);
    prefs_file::Problem writeAll(const prefs_file::Values& values);
};

} // namespace engine
