#pragma once
// The saved-state store: a flat map from string keys to int, float or string values that
// survives between runs. Reads come from memory (the game reads some keys every frame); every
// change is written through to the file at once, so a crash or a kill loses nothing whose set had
// returned. The file format stays behind this header: game code never sees SQLite.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

// One store. A default-constructed store lives in memory only; open() ties it to a file. A file
// that is damaged is set aside and replaced by a fresh one. A file the player's permissions keep
// from being read or written is left untouched (its keys loaded where it can be read), and a
// folder where no file can be made leaves the store in memory: either way one log line says so
// and the store keeps working.
// Main thread only, like every caller in the game.
class PrefsStore {
public:
    PrefsStore();
    explicit PrefsStore(const std::filesystem::path& dir);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Replaces the current contents with those of `dir`/prefs.db, creating the folder and the
    // file when needed. Returns whether changes are now being saved to that file.
    bool open(const std::filesystem::path& dir);
    // Drops the file (if any) and every key: an empty store that saves nothing.
    void openInMemory();
    // Releases the file; the store goes back to empty and in memory.
    void close();

    bool persistent() const;
    // The file in use; empty while in memory.
    const std::filesystem::path& filePath() const { return path_; }

    // A read of an absent key, or of a key holding another type, gives `def`.
    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0.f) const;
    std::string getString(const std::string& key, const std::string& def = "") const;
    bool hasKey(const std::string& key) const;

    // A set replaces the key's value and its type. It answers false when the file refused the
    // write (a full disk): the value is still held for this run, and the failure is in the log.
    bool setInt(const std::string& key, int value);
    bool setFloat(const std::string& key, float value);
    bool setString(const std::string& key, const std::string& value);
    bool deleteKey(const std::string& key);
    // Why the last write failed, while writes are failing; empty otherwise.
    std::string lastWriteError() const;

    // Every key with its value, sorted by key (for the state dump).
    std::vector<std::pair<std::string, PrefValue>> entries() const;

private:
    struct File; // the open database and its prepared statements

    bool set(const std::string& key, PrefValue value);

    std::unordered_map<std::string, PrefValue> values_;
    std::unique_ptr<File> file_;
    std::filesystem::path path_;
};

// The game's one store. Before open() it is an empty in-memory store, so tests and headless runs
// without a data folder work unchanged.
class Prefs {
public:
    static int getInt(const std::string& key, int def = 0) { return store().getInt(key, def); }
    static bool setInt(const std::string& key, int value) { return store().setInt(key, value); }
    static float getFloat(const std::string& key, float def = 0.f) { return store().getFloat(key, def); }
    static bool setFloat(const std::string& key, float value) { return store().setFloat(key, value); }
    static std::string getString(const std::string& key, const std::string& def = "") {
        return store().getString(key, def);
    }
    static bool setString(const std::string& key, const std::string& value) {
        return store().setString(key, value);
    }
    static bool hasKey(const std::string& key) { return store().hasKey(key); }
    static bool deleteKey(const std::string& key) { return store().deleteKey(key); }

    static bool open(const std::filesystem::path& dir) { return store().open(dir); }
    static void openInMemory() { store().openInMemory(); }
    static void close() { store().close(); }
    static std::vector<std::pair<std::string, PrefValue>> entries() { return store().entries(); }

    static PrefsStore& store();
};

} // namespace engine
