/*
 * Opens, checks, loads and writes the SQLite file that holds the saved keys. A file goes through
 * openConnection, then inspect, which finds it empty or loads its keys, then File::prepare, which
 * must succeed before step, write or writeAll can use the two prepared statements. When that path
 * is closed, readOnlyLoad gets at the keys without writing, and setAside moves a file out of the
 * way. Trouble comes back as a Problem, which tests true when it has text.
 */
#include "engine/prefs/PrefsFile.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <unistd.h>

namespace engine::prefs_file {
namespace {

// Marks a file as ours ("HGNR"), so a database of some other program found under our name is set
// aside instead of being written into.
constexpr int kApplicationId = 0x48474E52;
constexpr int kLayoutVersion = 1;
// `value` has no declared type, so SQLite keeps the type of each value as written: integer,
// real or text is exactly the game's int, float or string.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
// Long enough to ride out another copy of the game writing; short enough not to hang start-up.
constexpr int kBusyTimeoutMs = 2000;

// Percent-encodes the characters that would end or alter the path in a URI: a folder named 50%?
// becomes 50%25%3F. The query is appended as it is and brings its own question mark.
std::string fileUri(const fs::path& path, const char* query) {
    std::string uri = "file:";
    for (const char c : path.native()) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri + query;
}

// Extended result codes keep the primary code in their low byte: 517, a kind of busy, masks to 5,
// SQLITE_BUSY. The text is the connection's latest error, so call this before any other SQLite
// call on it.
Problem failure(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    return {db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), primary == SQLITE_BUSY || primary == SQLITE_LOCKED};
}

Problem exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc == SQLITE_OK) return {};
    Problem p = failure(db, rc);
    // SQLite allocates this message, so it is copied before being freed; freeing null does
    // nothing.
    if (error) p.text = error;
    sqlite3_free(error);
    return p;
}

// Runs a statement and hands its first row, if any, to `read`.
template <class Read> Problem queryOne(sqlite3* db, const char* sql, Read&& read) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return failure(db, rc);
    rc = sqlite3_step(s);
    // No row is not a problem: `read` is then not called, and the caller's variable keeps the
    // value it started with.
    if (rc == SQLITE_ROW) read(s);
    Problem p = (rc == SQLITE_ROW || rc == SQLITE_DONE) ? Problem{} : failure(db, rc);
    sqlite3_finalize(s);
    return p;
}

// The text is fetched before its length, so the count is that of the UTF-8 form. It is copied
// because the pointer dies with the next step, and null becomes an empty string.
std::string columnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// Reads every row into `out`. Rows read before a failure stay there, so a damaged file still
// gives up what it can.
Problem readRows(sqlite3* db, Values& out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &s, nullptr);
    if (rc != SQLITE_OK) return failure(db, rc);
    // Remembers a value that does not fit while the loop goes on, so one bad row costs one key and
    // not the rest. A later bad row replaces the text of an earlier one.
    Problem bad;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        // A damaged page can read back as rows without a key; nothing the game wrote looks so.
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) continue;
        std::string key = columnText(s, 0);
        switch (sqlite3_column_type(s, 1)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(s, 1);
            // SQLite integers have 64 bits: 3000000000 would change its value in the cast, so it
            // is reported and its key left out.
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                out[std::move(key)] = static_cast<int>(v);
            else
                bad.text = inQuotes(key) + " holds a number too large for the game";
            break;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(s, 1);
            // Infinity passes, as a float can hold it, while a finite 1e39 lies beyond FLT_MAX.
            if (std::isfinite(v) && std::fabs(v) > FLT_MAX)
                bad.text = inQuotes(key) + " holds a number too large for the game";
            else
                out[std::move(key)] = static_cast<float>(v);
            break;
        }
        case SQLITE_TEXT:
            out[std::move(key)] = columnText(s, 1);
            break;
        // SQLite stores a NaN as null; no other write leaves a null behind.
        case SQLITE_NULL:
            out[std::move(key)] = std::numeric_limits<float>::quiet_NaN();
            break;
        default:
            bad.text = inQuotes(key) + " holds a value of no known type";
            break;
        }
    }
    // A failed step outranks a bad value, because rows after it were not read.
    Problem p = rc == SQLITE_DONE ? bad : failure(db, rc);
    sqlite3_finalize(s);
    return p;
}

} // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the below-0x20
        // test; unsigned, they are copied unchanged and UTF-8 text stays whole.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::string inQuotes(std::string_view text) {
    // Appended piece by piece: GCC 12 at -O3 misreads `"\"" + s` as an overlapping copy.
    std::string out(1, '"');
    out += printable(text);
    out += '"';
    return out;
}
std::string inQuotes(const std::string& text) { return inQuotes(std::string_view(text)); }
std::string inQuotes(const fs::path& p) { return inQuotes(std::string_view(p.native())); }

std::string refusal(const fs::path& path, int mode) {
    if (::access(path.c_str(), mode) == 0) return {};
    const int e = errno;
    if (e == EACCES || e == EPERM || e == EROFS) return std::error_code(e, std::generic_category()).message();
    return {};
}

// A URI that names `path` for sqlite3_open_v2 with SQLITE_OPEN_URI.
Problem openConnection(const fs::path& path, Connection& c) {
    // One thread uses each store, so the connection's own mutex is wasted work.
    const int rc = sqlite3_open_v2(path.c_str(), &c.db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // A failed open usually still yields a handle, which carries the error text and is closed by
    // the Connection's destructor.
    if (rc != SQLITE_OK) return failure(c.db, rc);
    sqlite3_busy_timeout(c.db, kBusyTimeoutMs);
    return {};
}

// The order matters: identity and version are settled before any key is read, and keys are read
// before the integrity check. A returned Problem therefore does not mean that `out` is empty.
Problem inspect(sqlite3* db, Values& out, bool& fresh) {
    int objects = 0;
    // Opening a database does not read it, so a file that is no database shows itself at this
    // first query.
    if (Problem p = queryOne(db, "SELECT count(*) FROM sqlite_master",
                             [&](sqlite3_stmt* s) { objects = sqlite3_column_int(s, 0); }))
        return p;
    fresh = objects == 0;
    if (fresh) return {};

    int applicationId = 0;
    int version = 0;
    std::string layout;
    if (Problem p = queryOne(db, "PRAGMA application_id",
                             [&](sqlite3_stmt* s) { applicationId = sqlite3_column_int(s, 0); }))
        return p;
    if (Problem p =
            queryOne(db, "PRAGMA user_version", [&](sqlite3_stmt* s) { version = sqlite3_column_int(s, 0); }))
        return p;
    if (Problem p = queryOne(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                             [&](sqlite3_stmt* s) { layout = columnText(s, 0); }))
        return p;
    // SQLite keeps the text of the CREATE statement, so the schema is compared letter for letter:
    // even a change of spacing in kCreateTable would make existing files fail here. Without a
    // prefs table `layout` stays empty and fails too.
    if (applicationId != kApplicationId || layout != kCreateTable)
        return {"it is a database, but not a saved-state file of this game"};
    if (version != kLayoutVersion) return {"it has layout version " + std::to_string(version) + ", not 1"};

    if (Problem p = readRows(db, out)) return p;

    std::string check;
    if (Problem p = queryOne(db, "PRAGMA quick_check(1)", [&](sqlite3_stmt* s) { check = columnText(s, 0); }))
        return p;
    if (check != "ok") return {"failed its integrity check: " + printable(check)};
    return {};
}

Problem readOnlyLoad(const fs::path& path, Values& out) {
    Problem last;
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        Connection c;
        const int rc = sqlite3_open_v2(fileUri(path, query).c_str(), &c.db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            last = failure(c.db, rc);
            continue;
        }
        Values got;
        bool fresh = false;
        last = inspect(c.db, got, fresh);
        // A load without a problem wins whatever its size; of two failed ones the larger stays. If
        // the first gives 12 keys and the second 9, the 12 are kept and the second problem is
        // returned.
        if (got.size() > out.size() || !last) out = std::move(got);
        if (!last) return {};
    }
    return last;
}

bool sameValue(const PrefValue& a, const PrefValue& b) {
    // The type is part of the value, so int 1 and float 1 differ.
    if (a.index() != b.index()) return false;
    // Bitwise, so that a write of -0 over 0 is not skipped.
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

bool setAside(const fs::path& path, fs::path& aside, std::string& error) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

    std::error_code ec;
    const std::string base = path.string() + ".damaged-" + stamp;
    aside = base;
    // A rename would replace an existing file, so a free name is looked for: a second file within
    // the same second gets -2 at its end. symlink_status looks at the link itself, so a link to
    // nowhere also counts as taken.
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = base + "-" + std::to_string(n);

    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // SQLite finds a journal by the database's name plus a suffix, so each takes the new name with
    // its old suffix and still belongs to the moved file.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path side = path.string() + suffix;
        if (!fs::exists(fs::symlink_status(side, ec))) continue;
        fs::rename(side, aside.string() + suffix, ec);
        if (ec) fs::remove(side, ec);
        if (ec) {
            // The main file has already moved by now, so this false leaves it under `aside`.
            error = "its " + std::string(suffix + 1) + " file: " + ec.message();
            return false;
        }
    }
    return true;
}

std::string keysNote(size_t count) {
    if (count == 0) return "no key in it could be read";
    return std::to_string(count) + (count == 1 ? " key" : " keys") + " read from it are kept";
}

} // namespace engine::prefs_file

namespace engine {
using namespace prefs_file;

Problem PrefsStore::File::prepare(bool fresh) {
    sqlite3* db = conn.db;
    std::string mode;
    if (Problem p =
            queryOne(db, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* s) { mode = columnText(s, 0); }))
        return p;
    // With a write-ahead log, NORMAL already keeps every finished write through a crash of
    // the game; a file system without one needs FULL for the same.
    if (Problem p = exec(db, mode == "wal" ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL"))
        return p;
    if (fresh) {
        // One transaction, so another opener finds either an empty database or a complete one; a
        // table without its application id would be refused by inspect.
        const std::string setup = "BEGIN; PRAGMA application_id = " + std::to_string(kApplicationId) +
                                  "; PRAGMA user_version = " + std::to_string(kLayoutVersion) + "; " +
                                  kCreateTable + "; COMMIT;";
        if (Problem p = exec(db, setup.c_str())) {
            // Ends the transaction a failed statement left open. Its own result is ignored, as `p`
            // already holds the cause.
            exec(db, "ROLLBACK");
            return p;
        }
    }
    const char* upsertSql = "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE "
                            "SET value = excluded.value";
    // Compiling needs the prefs table, so this follows the set-up. If the second statement fails,
    // the destructor still finalizes the first.
    int rc = sqlite3_prepare_v3(db, upsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &erase,
                                nullptr);
    return rc == SQLITE_OK ? Problem{} : failure(db, rc);
}

int PrefsStore::File::step(const std::string& key, const PrefValue* value) {
    sqlite3_stmt* s = value ? upsert : erase;
    // SQLITE_STATIC makes no copy; key and text outlive the step, and the bindings are cleared
    // before returning.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
        if (const int* i = std::get_if<int>(value)) {
            sqlite3_bind_int(s, 2, *i);
        } else if (const float* f = std::get_if<float>(value)) {
            // SQLite stores a NaN as null here, and readRows turns it back.
            sqlite3_bind_double(s, 2, *f);
        } else {
            const std::string& text = std::get<std::string>(*value);
            sqlite3_bind_text(s, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
    }
    const int rc = sqlite3_step(s);
    // Needed after success and failure alike: a statement must be reset before it can be bound
    // again.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc;
}

bool PrefsStore::File::write(const std::string& key, const PrefValue* value, const fs::path& path) {
    const int rc = step(key, value);
    if (rc == SQLITE_DONE) {
        failing = false;
        lastReport = {};
        unreported = 0;
        return true;
    }
    lastError = sqlite3_errmsg(conn.db);
    failing = true;
    const auto now = std::chrono::steady_clock::now();
    // With failures at 0, 0.4, 0.8 and 1.2 seconds, the first is logged, two are counted, and the
    // fourth is logged with 2 more failed writes. A zero time means no report since the last
    // success, so a new run of failures is logged at once.
    if (lastReport != std::chrono::steady_clock::time_point{} && now - lastReport < std::chrono::seconds(1)) {
        ++unreported;
        return false;
    }
    std::string line = "Saved state: could not save " + inQuotes(key) + " to " + inQuotes(path) + " (" +
                       printable(lastError) + "); the game keeps it only until it quits";
    if (unreported > 0)
        line += " (" + std::to_string(unreported) + " more failed " + (unreported == 1 ? "write" : "writes") +
                " since the last report)";
    log(line);
    lastReport = now;
    unreported = 0;
    return false;
}

Problem PrefsStore::File::writeAll(const Values& values) {
    // One transaction for the whole map: a key that fails takes the earlier ones back with it, and
    // the file is synced once instead of for each key.
    if (Problem p = exec(conn.db, "BEGIN")) return p;
    for (const auto& [key, value] : values) {
        const int rc = step(key, &value);
        if (rc != SQLITE_DONE) {
            // Taken before the rollback, which would replace the connection's error.
            Problem p = failure(conn.db, rc);
            exec(conn.db, "ROLLBACK");
            return p;
        }
    }
    return exec(conn.db, "COMMIT");
}

} // namespace engine
