/*
 * Runs Analytics against a temporary folder and compares three places an event can end up: the
 * analytics.jsonl file, the log and the list held in memory. Its state is static, so each test
 * calls reset() before open(). The files are read back only after close(). The cases cover
 * appending across two openings, a folder that cannot be used, and a long run of events.
 */
#include "engine/services/Analytics.h"

#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::Analytics;

// Returns the lines without their newline characters. A file that cannot be opened gives an empty
// list, so the caller's count check fails.
std::vector<std::string> readLines(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

TEST(Analytics, AppendsOneJsonLinePerEventAndLogsIt) {
    TempDir dir;
    Analytics::reset();
    engine::logging::clear();
    ASSERT_TRUE(Analytics::open(dir.path() / "data"));
    Analytics::customEvent("level_start3");
    Analytics::customEvent("level_complete3");
    Analytics::close();
    // A later run appends rather than overwrites.
    ASSERT_TRUE(Analytics::open(dir.path() / "data"));
    // The quote and the newline must be escaped in the JSON. A raw newline would split this record
    // in two and make four lines instead of three.
    Analytics::customEvent("weird \"name\"\n");
    Analytics::close();

    const auto lines = readLines(dir.path() / "data" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    const char* expected[] = {"level_start3", "level_complete3", "weird \"name\"\n"};
    for (size_t i = 0; i < lines.size(); ++i) {
        auto d = engine::Dyn::parseJson(lines[i]);
        ASSERT_NE(d.find("event"), nullptr);
        EXPECT_EQ(d.find("event")->asString(), expected[i]);
    }
    EXPECT_TRUE(engine::logging::contains("Analytics event: level_start3"));
    // The list in memory spans both openings: close() and a second open() do not clear it.
    EXPECT_EQ(Analytics::sent().size(), 3u);
}

TEST(Analytics, UnwritableFolderFallsBackToTheLog) {
    TempDir dir;
    Analytics::reset();
    engine::logging::clear();
    // A plain file where the folder should be.
    std::ofstream(dir.path() / "blocked") << "x";
    EXPECT_FALSE(Analytics::open(dir.path() / "blocked"));
    EXPECT_TRUE(engine::logging::contains("Analytics: cannot write"));
    Analytics::customEvent("level_start1");
    EXPECT_TRUE(engine::logging::contains("Analytics event: level_start1"));
    // An empty path tells callers that no file is in use, while events still reach the log.
    EXPECT_TRUE(Analytics::filePath().empty());
}

} // namespace

// A player's game sends an event at every level load for as long as it runs: memory keeps only
// the latest ones, the file every one.
TEST(Analytics, AGameThatRunsForeverKeepsOnlyTheLatestEventsInMemory) {
    TempDir dir;
    Analytics::reset();
    ASSERT_TRUE(Analytics::open(dir.path()));
    constexpr int kEvents = 5000;
    for (int i = 0; i < kEvents; ++i)
        Analytics::customEvent("level_start" + std::to_string(i));
    Analytics::close();
    const auto kept = Analytics::sent();
    EXPECT_LT(kept.size(), 1000u);
    ASSERT_FALSE(kept.empty());
    // The newest event, level_start4999, must survive, so trimming has to drop entries from the
    // old end.
    EXPECT_EQ(kept.back(), "level_start" + std::to_string(kEvents - 1));
    EXPECT_EQ(readLines(dir.path() / "analytics.jsonl").size(), size_t(kEvents));
    EXPECT_LT(engine::logging::lines().size(), 5000u) << "the log held for automation is bounded too";
}
