/*
 * Checks that a key-value store keeps ints, floats and strings exactly, both in one session and
 * after its folder is opened again. The persistence tests write through one store, let it go out
 * of scope, then open a second on the same temporary folder, so what they read back comes from
 * disk. The helpers carry a variant value to the setter or getter of its type, which lets one
 * table drive every type. The last test runs the same cycle on the single game-wide store, whose
 * state outlives a test.
 */
#include "engine/prefs/Prefs.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using engine::PrefsStore;
using engine::PrefValue;

// Floats compared by their bits, so a lost sign of zero or a NaN turned into something else shows.
bool sameValue(const PrefValue& a, const PrefValue& b) {
    // The type is part of the value: an int 1 read back as a float 1 is a mismatch. This check
    // also makes the std::get<float> on b below safe from throwing.
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        const float g = std::get<float>(b);
        return std::isnan(*f) ? std::isnan(g)
                              : std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(g);
    }
    return a == b;
}

void set(PrefsStore& store, const std::string& key, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value))
        store.setInt(key, *i);
    else if (const float* f = std::get_if<float>(&value))
        store.setFloat(key, *f);
    else
        store.setString(key, std::get<std::string>(value));
}

// The value of `like` is ignored; its type alone picks the getter. The defaults are values that no
// table entry holds, so a key that is missing or stored under another type fails the comparison
// instead of passing by chance, as an empty string would with a default of "".
PrefValue get(const PrefsStore& store, const std::string& key, const PrefValue& like) {
    if (std::holds_alternative<int>(like)) return store.getInt(key, -12345);
    if (std::holds_alternative<float>(like)) return store.getFloat(key, -12345.f);
    return store.getString(key, "<absent>");
}

struct Entry {
    const char* what;
    std::string key;
    PrefValue value;
};

// Keys must be unique here, since the reopened store is expected to hold exactly as many entries
// as this table. Strings with a NUL inside are built with an explicit length (9 and 3), because
// the plain constructor would stop at the NUL and the case would test nothing.
const std::vector<Entry> kEntries = {
    {"int zero", "Currency", 0},
    {"int max", "level", INT_MAX},
    {"int min", "Currentlevel", INT_MIN},
    {"float fraction", "volume", 0.1f},
    {"float negative zero", "negzero", -0.f},
    {"float smallest", "tiny", std::numeric_limits<float>::denorm_min()},
    {"float largest", "huge", FLT_MAX},
    {"float infinity", "inf", -std::numeric_limits<float>::infinity()},
    {"float NaN", "nan", std::numeric_limits<float>::quiet_NaN()},
    {"string empty", "empty", std::string()},
    {"string of a negative date", "lastSavedDate2", std::string("-8584000000000000000")},
    {"string with quote and NUL", "odd", std::string("it's\0here", 9)},
    {"string in UTF-8", "utf8", std::string("Se\xc3\xb1or \xf0\x9f\x9a\x97")},
    {"long string", "long", std::string(100000, 'x')},
    {"empty key", "", 5},
    {"key that looks like SQL", "x'); DROP TABLE prefs; --", 7},
    {"key with NUL", std::string("a\0b", 3), 8},
    {"key differing only by case", "infinite", 9},
    {"key that prefix-matches", "Infinite", 10},
    {"car ownership key", "Car3(Clone)Owned", 1},
};

// Each key first holds a value that a careless write-skipping or type-keeping store would keep.
const std::vector<Entry> kEarlier = {
    {"zero then negative zero", "negzero", 0.f},
    {"int then float", "volume", 1},
    {"string then int", "Currency", std::string("0")},
    {"float then int", "level", 7.f},
};

TEST(PrefsStore, ValuesOfEveryTypeSurviveReopen) {
    TempDir dir;
    std::vector<std::pair<std::string, PrefValue>> before;
    {
        PrefsStore store(dir.path());
        ASSERT_TRUE(store.persistent());
        EXPECT_EQ(store.filePath(), dir.path() / "prefs.db");
        // The order matters: these go in first so that the table overwrites them. "negzero" goes
        // from 0 to -0, which compare equal as floats, so a store that skips equal writes would
        // lose the sign.
        for (const auto& e : kEarlier)
            set(store, e.key, e.value);
        for (const auto& e : kEntries)
            set(store, e.key, e.value);
        before = store.entries();
    }
    PrefsStore store(dir.path());
    ASSERT_TRUE(store.persistent());
    for (const auto& e : kEntries) {
        SCOPED_TRACE(e.what);
        EXPECT_TRUE(store.hasKey(e.key));
        EXPECT_TRUE(sameValue(get(store, e.key, e.value), e.value));
    }
    const auto after = store.entries();
    ASSERT_EQ(after.size(), kEntries.size());
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].first, before[i].first);
        EXPECT_TRUE(sameValue(after[i].second, before[i].second)) << after[i].first;
        if (i > 0) {
            // Strictly less also rules out duplicate keys. The empty key comes first, and
            // "Infinite" comes before "infinite".
            EXPECT_LT(after[i - 1].first, after[i].first) << "entries are listed in key order";
        }
    }
}

TEST(PrefsStore, ReadOfAnotherTypeOrAbsentKeyGivesTheDefault) {
    PrefsStore store;
    store.setInt("int", 3);
    store.setFloat("float", 2.5f);
    store.setString("string", "7");

    struct Read {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // Nothing is converted between types: the string "7" does not read as the int 7, nor the int 3
    // as the float 3.
    const Read reads[] = {
        {"int", 3, -1.f, "def"},
        {"float", -1, 2.5f, "def"},
        {"string", -1, -1.f, "7"},
        {"absent", -1, -1.f, "def"},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(store.getInt(r.key, -1), r.asInt);
        EXPECT_EQ(store.getFloat(r.key, -1.f), r.asFloat);
        EXPECT_EQ(store.getString(r.key, "def"), r.asString);
    }
    EXPECT_EQ(store.getInt("absent"), 0);
    EXPECT_EQ(store.getFloat("absent"), 0.f);
    EXPECT_EQ(store.getString("absent"), "");
    EXPECT_TRUE(store.hasKey("string"));
    EXPECT_FALSE(store.hasKey("absent"));
}

TEST(PrefsStore, DeletedKeyStaysDeletedAfterReopen) {
    TempDir dir;
    {
        PrefsStore store(dir.path());
        store.setInt("GLYPE", 50);
        store.setInt("control", 1);
        store.deleteKey("GLYPE");
        // Deleting a key that was never set must leave the others alone, which "control" shows
        // after the reopen.
        store.deleteKey("never-set");
        EXPECT_FALSE(store.hasKey("GLYPE"));
        // Set again after a delete: the new value must be what is kept.
        store.setString("again", "old");
        store.deleteKey("again");
        store.setString("again", "new");
    }
    PrefsStore store(dir.path());
    EXPECT_FALSE(store.hasKey("GLYPE"));
    EXPECT_EQ(store.getInt("control"), 1);
    EXPECT_EQ(store.getString("again"), "new");
}

TEST(PrefsStore, InMemoryStoreWritesNoFile) {
    TempDir dir;
    PrefsStore store(dir.path());
    store.setInt("kept", 1);
    store.openInMemory();
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(store.filePath().empty());
    EXPECT_FALSE(store.hasKey("kept")) << "switching to memory starts empty";
    store.setInt("lost", 2);
    EXPECT_EQ(store.getInt("lost"), 2);

    // Opened while the first store is still alive in memory: leaving the file neither erased
    // "kept" nor let "lost" reach it.
    PrefsStore reopened(dir.path());
    EXPECT_EQ(reopened.getInt("kept"), 1);
    EXPECT_FALSE(reopened.hasKey("lost"));
}

// The game-wide store: in memory until opened, and back to empty memory when closed.
TEST(PrefsFacade, OpenCloseAndMemoryFallbackOfTheGameStore) {
    using engine::Prefs;
    TempDir dir;
    // The game-wide store is shared by the whole process, so start from empty memory whatever ran
    // earlier.
    Prefs::openInMemory();
    Prefs::setInt("headless", 1);
    EXPECT_EQ(Prefs::getInt("headless"), 1);

    ASSERT_TRUE(Prefs::open(dir.path()));
    EXPECT_FALSE(Prefs::hasKey("headless"));
    Prefs::setInt("Currency", 250);
    Prefs::setFloat("volume", 0.75f);
    Prefs::setString("lastSavedDate2", "1");
    Prefs::close();
    // The value is still on disk, but the closed store answers from empty memory, hence the
    // default 0.
    EXPECT_EQ(Prefs::getInt("Currency"), 0);
    EXPECT_FALSE(Prefs::store().persistent());

    ASSERT_TRUE(Prefs::open(dir.path()));
    EXPECT_EQ(Prefs::getInt("Currency"), 250);
    EXPECT_EQ(Prefs::getFloat("volume"), 0.75f);
    EXPECT_EQ(Prefs::getString("lastSavedDate2", "x"), "1");
    Prefs::deleteKey("volume");
    EXPECT_EQ(Prefs::entries().size(), 2u);
    // Lets go of the folder before the TempDir goes away, and leaves later tests an empty store.
    Prefs::openInMemory();
    EXPECT_TRUE(Prefs::entries().empty());
}

} // namespace
