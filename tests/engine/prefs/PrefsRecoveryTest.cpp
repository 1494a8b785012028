/*
 * Damages prefs.db in chosen ways, opens a PrefsStore on its folder and checks the outcome: the
 * file is set aside, one log line reports it, and a working store takes its place with the keys
 * that could be rescued. The log is shared by the process, so each test clears it just before
 * opening the store under test and takes the lines right after. One test instead blocks the folder
 * itself, which leaves a store that lives in memory.
 */
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include "FileBytes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <functional>
#include <random>

namespace {

namespace fs = std::filesystem;
using engine::PrefsStore;
using prefs_test::readFile;
using prefs_test::writeFile;

// One seed gives the same bytes each time, so a failure can be repeated and a test can rebuild the
// bytes to compare: garbage(5000, 2) is written as the log and made again for the check.
std::string garbage(size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(size, '\0');
    for (char& c : out)
        c = static_cast<char>(rng());
    return out;
}

// A sound file of the game with `keys` keys in it.
void makeStore(const fs::path& dir, int keys) {
    // The store is destroyed on return, before the caller alters the file. Counting from 100000
    // gives the keys equal length, so their text order is also their number order.
    PrefsStore store(dir);
    for (int i = 0; i < keys; ++i)
        store.setString("key" + std::to_string(100000 + i), "value of " + std::to_string(i));
}

void patchBigEndian(const fs::path& file, size_t offset, std::uint32_t value) {
    std::string bytes = readFile(file);
    // SQLite keeps its header numbers with the high byte first. The shifts run 24, 16, 8, 0, so
    // the value 2 becomes the bytes 0, 0, 0, 2. The file must reach at least four bytes past the
    // offset.
    for (int b = 0; b < 4; ++b)
        bytes[offset + b] = static_cast<char>(value >> (24 - 8 * b));
    writeFile(file, bytes);
}

std::vector<fs::path> setAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& f : fs::directory_iterator(dir)) {
        // The -wal and -shm companions are left out, so one damaged database counts as one even
        // when its log went aside with it.
        const std::string name = f.path().filename().string();
        if (name.starts_with("prefs.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            out.push_back(f.path());
    }
    return out;
}

struct Damage {
    const char* what;
    // Gets the folder, not the file, and has to leave a prefs.db there, since the test reads it
    // straight afterwards.
    std::function<void(const fs::path& dir)> make;
    bool withLog; // a garbage write-ahead log lies beside the file and must go aside with it
};
// GoogleTest finds this function by the argument's type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class PrefsDamaged : public ::testing::TestWithParam<Damage> {};

TEST_P(PrefsDamaged, IsSetAsideReportedOnceAndReplacedByAWorkingStore) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    GetParam().make(dir.path());
    if (GetParam().withLog) writeFile(dir.path() / "prefs.db-wal", garbage(5000, 2));
    // Must be read before the store opens, because afterwards prefs.db is the fresh file.
    const std::string original = readFile(file);

    engine::logging::clear();
    PrefsStore store(dir.path());
    EXPECT_TRUE(store.persistent());
    // take() also empties the log, which the check after reopening relies on.
    const auto lines = engine::logging::take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("damaged"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];

    const auto aside = setAside(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), original) << "the damaged file is kept as it was";
    EXPECT_NE(lines[0].find(aside[0].string()), std::string::npos) << lines[0];
    if (GetParam().withLog) {
        EXPECT_EQ(readFile(aside[0].string() + "-wal"), garbage(5000, 2));
    }

    EXPECT_TRUE(store.entries().empty());
    store.setInt("level", 4);
    store.setString("lastSavedDate2", "-1");
    // The first store is still alive here, so its values must have reached the file without
    // waiting for its destructor.
    PrefsStore reopened(dir.path());
    EXPECT_TRUE(engine::logging::lines().empty()) << engine::logging::lines().front();
    EXPECT_EQ(reopened.getInt("level"), 4);
    EXPECT_EQ(reopened.getString("lastSavedDate2"), "-1");
}

// Header offsets of an SQLite file: the layout version at 60, the owning program at 68.
INSTANTIATE_TEST_SUITE_P(
    Prefs, PrefsDamaged,
    ::testing::Values(Damage{"garbage",
                             [](const fs::path& d) { writeFile(d / "prefs.db", garbage(3000, 1)); }, true},
                      Damage{"truncated",
                             [](const fs::path& d) {
                                 makeStore(d, 400);
                                 // 6000 is not a multiple of the 4096-byte page: the cut keeps the
                                 // first page with the header and 1904 bytes of the second.
                                 writeFile(d / "prefs.db", readFile(d / "prefs.db").substr(0, 6000));
                             },
                             false},
                      Damage{"another program's database",
                             [](const fs::path& d) {
                                 makeStore(d, 3);
                                 // SQLite has 0 here when no program has put its id in, so the
                                 // file is a sound database that does not say it is the game's.
                                 patchBigEndian(d / "prefs.db", 68, 0);
                             },
                             false},
                      Damage{"newer layout",
                             [](const fs::path& d) {
                                 // These three keys stay unharmed, yet the test expects an empty
                                 // store: a file with a layout it does not know is set aside
                                 // whole.
                                 makeStore(d, 3);
                                 patchBigEndian(d / "prefs.db", 60, 2);
                             },
                             false}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a case name, so "newer layout"
        // becomes newer_layout.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// A file damaged in one place still gives up the keys that can be read, and says how many.
TEST(PrefsRecovery, KeysReadableFromAPartlyDamagedFileAreKept) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    constexpr int kKeys = 2000;
    makeStore(dir.path(), kKeys);
    std::string bytes = readFile(file);
    constexpr size_t kPage = 4096;
    ASSERT_GT(bytes.size(), 4 * kPage);
    const std::string junk = garbage(kPage, 3);
    // Only the last page is overwritten. The header and the other pages stay as they were, so some
    // keys can be read and others cannot.
    bytes.replace(bytes.size() - kPage, kPage, junk);
    writeFile(file, bytes);

    engine::logging::clear();
    std::vector<std::pair<std::string, engine::PrefValue>> kept;
    {
        // This store is gone at the end of the block, so the one opened later depends on the file
        // alone.
        PrefsStore store(dir.path());
        EXPECT_TRUE(store.persistent());
        const auto lines = engine::logging::take();
        ASSERT_EQ(lines.size(), 1u);
        kept = store.entries();
        EXPECT_NE(lines[0].find(std::to_string(kept.size()) + " keys read from it are kept"),
                  std::string::npos)
            << lines[0];
    }
    EXPECT_GT(kept.size(), 0u);
    EXPECT_LT(kept.size(), static_cast<size_t>(kKeys));
    // Checks that a rescued value still belongs to its key: key100042 gives 100042 - 100000 = 42
    // and so must hold "value of 42".
    for (const auto& [key, value] : kept) {
        ASSERT_TRUE(key.starts_with("key")) << key;
        EXPECT_EQ(std::get<std::string>(value),
                  "value of " + std::to_string(std::stoi(key.substr(3)) - 100000));
    }
    PrefsStore reopened(dir.path());
    EXPECT_EQ(reopened.entries().size(), kept.size()) << "kept keys are in the fresh file";
}

TEST(PrefsRecovery, FolderWhereNoFileCanBeMadeFallsBackToMemory) {
    TempDir dir;
    // A plain file where the data folder should be: nothing can be created under it, even by root.
    writeFile(dir.path() / "blocker", "x");
    const fs::path data = dir.path() / "blocker" / "highway-gunner";

    engine::logging::clear();
    PrefsStore store(data);
    EXPECT_FALSE(store.persistent());
    const auto lines = engine::logging::take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find((data / "prefs.db").string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("memory"), std::string::npos) << lines[0];

    store.setInt("Currency", 10);
    store.setFloat("volume", 0.5f);
    EXPECT_EQ(store.getInt("Currency"), 10);
    EXPECT_EQ(store.getFloat("volume"), 0.5f);
    EXPECT_TRUE(engine::logging::lines().empty()) << "writes in memory are not failures";
}

// Rows a damaged file gives back without a key are no keys of the game, and whatever a key holds,
// the line that reports it is one line.
TEST(PrefsRecovery, RowsWithoutAKeyAreSkippedAndOddKeysStayOnOneLogLine) {
    TempDir dir;
    makeStore(dir.path(), 3);
    {
        sqlite3* db = nullptr;
        // Plain SQL puts in two odd rows: one with a blob for a key and no value, and one whose
        // key has a real line break and whose number is beyond a 32-bit int's 2147483647.
        ASSERT_EQ(sqlite3_open((dir.path() / "prefs.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO prefs VALUES (X'0A', NULL);"
                               "INSERT INTO prefs VALUES ('two\nlines', 9000000000);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        // Closed before the store opens, so that no second connection holds the file.
        sqlite3_close(db);
    }
    engine::logging::clear();
    PrefsStore store(dir.path());
    const auto lines = engine::logging::take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];
    // The doubled backslash asks for a backslash and an n in the log, so the key's line break has
    // to be written out as an escape.
    EXPECT_NE(lines[0].find("\"two\\nlines\" holds a number too large"), std::string::npos) << lines[0];
    // Of the five rows in the file three are kept; the blob key and the number that is too large
    // are both dropped.
    EXPECT_NE(lines[0].find("3 keys read from it are kept"), std::string::npos) << lines[0];
    for (const auto& [key, value] : store.entries()) {
        EXPECT_TRUE(key.starts_with("key")) << "\"" << key << "\"";
        EXPECT_TRUE(std::holds_alternative<std::string>(value));
    }
}

} // namespace
