/*
 * Checks calls and field reads that reach a component through its type name, as a string, in the
 * loaded scenes. A base and a derived test component tell an exact type match from an inherited
 * one, and the log is read back for failed lookups.
 */
#include "game/shell/SharedInstance.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Director : engine::Behaviour {
    int calls = 0;
    void Generate() { ++calls; }
    static void describe(engine::Operations<Director>& ops) {
        ops.operation("Generate", &Director::Generate);
    }
};
struct BossDirector : Director {
    // Inheriting the operations gives this type a "Generate" of its own, so only the exact type
    // match can turn the call below away.
    static void describe(engine::Operations<BossDirector>& ops) { ops.inherit<Director>(); }
};

bool logged(const std::string& line) {
    const auto& lines = engine::logging::lines();
    // The whole line must be equal; a partial match does not count.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(CallShared, ReachesTheNewestOfExactlyThatTypeAndLogsWhenThereIsNone) {
    TestWorld world;
    EXPECT_FALSE(game::callShared("Director", "Generate"));
    EXPECT_TRUE(logged("Director.Generate: there is no Director in the loaded scenes"));

    auto& derived = world.spawn("Boss").add<BossDirector>();
    EXPECT_FALSE(game::callShared("Director", "Generate")) << "a derived class is not a match";
    EXPECT_EQ(derived.calls, 0);

    // The newest sits under an object that comes first in the tree.
    auto& parent = world.spawn("Parent");
    auto& older = world.spawn("Older").add<Director>();
    // The parent was spawned before the older director, so taking the last one met in tree order
    // would pick the wrong one.
    auto& newer = world.spawn("Newer", {}, &parent.transform()).add<Director>();
    EXPECT_TRUE(game::callShared("Director", "Generate"));
    EXPECT_EQ(newer.calls, 1);
    EXPECT_EQ(older.calls, 0);

    engine::logging::clear();
    EXPECT_FALSE(game::sharedObjectField("Panel", "Button"));
    EXPECT_TRUE(logged("Panel.Button: there is no Panel in the loaded scenes"));
}

} // namespace
