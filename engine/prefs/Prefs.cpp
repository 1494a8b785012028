/*
 * Holds saved state as typed values in memory and writes changes through to a SQLite file when one
 * is usable. Reads come from the map alone; file_ decides whether a set or delete also goes to
 * disk. open() does the hard part: it loads the file, tells a damaged one from one that is busy or
 * protected, and sets only the damaged kind aside for a fresh copy. Whenever it returns false the
 * store still works, with whatever keys could be loaded, but in memory only.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefsFile.h"

#include <algorithm>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;
using namespace prefs_file;

PrefsStore::PrefsStore() = default;
PrefsStore::PrefsStore(const fs::path& dir) { open(dir); }
PrefsStore::~PrefsStore() = default;

bool PrefsStore::persistent() const { return file_ != nullptr; }

void PrefsStore::close() {
    file_.reset();
    values_.clear();
    path_.clear();
}

// With no file_, set() and deleteKey() change the map and report success.
void PrefsStore::openInMemory() { close(); }

bool PrefsStore::open(const fs::path& dir) {
    // The previous store is dropped first, so a failed open cannot leave old keys or an old file
    // in use.
    close();
    constexpr const char* kMemoryOnly = "; keeping saved state in memory only";
    if (dir.empty()) {
        log(std::string("Saved state: no data folder was given") + kMemoryOnly +
            ", so nothing set in this run will be kept");
        return false;
    }
    const fs::path path = dir / "prefs.db";
    std::error_code ec;
    fs::create_directories(dir, ec);
    // SQLite's own word for a missing folder is vague; the file system says why.
    const std::string folderError = ec ? ec.message() : std::string();
    // Looked up before the connection opens, to know whether something was there beforehand.
    // symlink_status does not follow links, so a link to a missing target also counts as existing.
    // The call reuses ec, which is why the folder's error was saved above.
    const bool existed = fs::exists(fs::symlink_status(path, ec));

    auto file = std::make_unique<File>();
    Values loaded;
    bool fresh = false;
    Problem problem = openConnection(path, file->conn);
    if (!problem) problem = inspect(file->conn.db, loaded, fresh);

    if (!problem) {
        // SQLite can open a file it may not write, so success so far does not prove that changes
        // can be kept. file_ stays null here, which makes the store memory-only.
        if (sqlite3_db_readonly(file->conn.db, "main") == 1) {
            values_ = std::move(loaded);
            log("Saved state: " + inQuotes(path) + " is read-only; its keys are loaded" + kMemoryOnly +
                ", so changes in this run will not be kept");
            return false;
        }
        if (Problem p = file->prepare(fresh)) {
            values_ = std::move(loaded);
            log("Saved state: cannot write to " + inQuotes(path) + " (" + p.text + "); its keys are loaded" +
                kMemoryOnly + ", so changes in this run will not be kept");
            return false;
        }
        values_ = std::move(loaded);
        file_ = std::move(file);
        path_ = path;
        return true;
    }

    // A busy file is in use rather than damaged, and one that did not exist holds nothing to
    // rescue, so neither is set aside. For a file that could not be created, the folder's error is
    // preferred when there is one.
    if (problem.busy || !existed) {
        log("Saved state: cannot " + std::string(existed ? "open " : "create ") + inQuotes(path) + " (" +
            (existed || folderError.empty() ? problem.text : folderError) + ")" + kMemoryOnly +
            ", so nothing set in this run will be kept");
        return false;
    }

    // A file the player may not read, or may not write (itself or its folder), is no damage:
    // setting it aside would look to the player like lost progress. It stays as it is.
    if (const std::string why = refusal(path, R_OK); !why.empty()) {
        log("Saved state: " + inQuotes(path) + " cannot be read (" + why + "); it is left untouched" +
            kMemoryOnly + ", so nothing set in this run will be kept");
        return false;
    }
    // An empty string means no refusal. The folder is asked first, and the file only if the folder
    // is writable, so the message names one cause.
    std::string unwritable = refusal(dir, W_OK);
    if (!unwritable.empty())
        unwritable = "its folder: " + unwritable;
    else
        unwritable = refusal(path, W_OK);
    if (!unwritable.empty()) {
        // Closes the first connection before the file is read again through a read-only one.
        file.reset();
        Values readable;
        const Problem damage = readOnlyLoad(path, readable);
        // A second read without damage wins even if it has fewer keys. With damage, the fuller
        // result is kept: 12 keys from the first try stay if the second finds 9.
        if (readable.size() > loaded.size() || !damage) loaded = std::move(readable);
        if (damage)
            log("Saved state: " + inQuotes(path) + " is damaged (" + damage.text +
                ") and cannot be set aside (" + unwritable + "); " + keysNote(loaded.size()) + kMemoryOnly);
        else
            log("Saved state: " + inQuotes(path) + " cannot be written (" + unwritable +
                "); it is left untouched, " + keysNote(loaded.size()) + kMemoryOnly +
                ", so changes in this run will not be kept");
        values_ = std::move(loaded);
        return false;
    }

    // Damaged: leave its contents (and its log of recent writes) exactly as found when closing.
    if (file->conn.db) sqlite3_db_config(file->conn.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Closed before the move, so no connection of this store is still open on the file being set
    // aside.
    file.reset();
    const std::string damaged = "Saved state: " + inQuotes(path) + " is damaged (" + problem.text + ")";
    fs::path aside;
    std::string moveError;
    if (!setAside(path, aside, moveError)) {
        log(damaged + " and could not be set aside (" + moveError + "); " + keysNote(loaded.size()) +
            kMemoryOnly);
        values_ = std::move(loaded);
        return false;
    }

    auto replacement = std::make_unique<File>();
    Values none;
    Problem p = openConnection(path, replacement->conn);
    if (!p) p = inspect(replacement->conn.db, none, fresh);
    // The path was just cleared, so a file that is not fresh was put there by someone else and
    // must not be overwritten with these keys.
    if (!p && !fresh) p.text = "another file appeared in its place";
    if (!p) p = replacement->prepare(true);
    // The rescued keys go into the new file before it is adopted. If any step fails, the damaged
    // file remains under its new name and the keys live on in memory.
    if (!p) p = replacement->writeAll(loaded);
    if (p) {
        log(damaged + "; kept it as " + inQuotes(aside) + ", but a fresh file could not be made (" + p.text +
            "); " + keysNote(loaded.size()) + kMemoryOnly);
        values_ = std::move(loaded);
        return false;
    }
    log(damaged + "; kept it as " + inQuotes(aside) + " and started a fresh file; " +
        keysNote(loaded.size()));
    // Moved only after the message has counted the keys.
    values_ = std::move(loaded);
    file_ = std::move(replacement);
    path_ = path;
    return true;
}

int PrefsStore::getInt(const std::string& key, int def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    // No conversion between types: a key stored as the float 2.5 gives `def` here, as a missing
    // key does. The other getters follow the same rule.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float PrefsStore::getFloat(const std::string& key, float def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string PrefsStore::getString(const std::string& key, const std::string& def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

bool PrefsStore::hasKey(const std::string& key) const { return values_.contains(key); }

bool PrefsStore::setInt(const std::string& key, int value) { return set(key, PrefValue(value)); }
bool PrefsStore::setFloat(const std::string& key, float value) { return set(key, PrefValue(value)); }
bool PrefsStore::setString(const std::string& key, const std::string& value) {
    return set(key, PrefValue(value));
}

bool PrefsStore::set(const std::string& key, PrefValue value) {
    // try_emplace leaves `value` unmoved when the key already exists, so it can still be compared
    // and assigned below.
    auto [it, inserted] = values_.try_emplace(key, std::move(value));
    if (!inserted) {
        // Components write back keys they just read; an unchanged value is already on disk.
        if (sameValue(it->second, value) && !(file_ && file_->failing)) return true;
        it->second = std::move(value);
    }
    // The map is already updated at this point, so a false result means the value holds for this
    // run but was not written.
    return !file_ || file_->write(key, &it->second, path_);
}

bool PrefsStore::deleteKey(const std::string& key) {
    // Deleting an absent key needs no write, except while the file is failing: an earlier delete
    // may have reached only the map, so it is sent again.
    if (values_.erase(key) == 0 && !(file_ && file_->failing)) return true;
    return !file_ || file_->write(key, nullptr, path_);
}

std::string PrefsStore::lastWriteError() const {
    return file_ && file_->failing ? file_->lastError : std::string();
}

std::vector<std::pair<std::string, PrefValue>> PrefsStore::entries() const {
    std::vector<std::pair<std::string, PrefValue>> out(values_.begin(), values_.end());
    // Keys are unique in the map, so sorting by key alone gives the same order each time.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

PrefsStore& Prefs::store() {
    // Built on first use and memory-only until someone calls open() on it.
    static PrefsStore global;
    return global;
}

} // namespace engine
