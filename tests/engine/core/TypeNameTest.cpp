#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>

// Two classes that share a name in different namespaces, as a game folder and a content folder
// might; and one type that is only ever named, never created.
namespace one {
class Twin : public engine::Behaviour {};
} // namespace one
namespace two {
class Twin : public engine::Behaviour {};
} // namespace two
namespace {
class OnlyNamed : public engine::Behaviour {
public:
    static void describe(engine::Operations<OnlyNamed>& ops) { ops.operation("Ping", &OnlyNamed::Ping); }
    void Ping() {}
};
// Taking the address instantiates each type's table, as adding the component would.
using Table = const engine::TypeInfo& (*)();
[[maybe_unused]] const Table kTables[] = {&engine::typeInfo<one::Twin>, &engine::typeInfo<two::Twin>,
                                          &engine::typeInfo<OnlyNamed>};
} // namespace

TEST(TypeNames, ASharedNameIsAClashNamingBothTypes) {
    const auto clashes = engine::typeNameClashes();
    const auto twin = std::find_if(clashes.begin(), clashes.end(), [](const std::string& c) {
        return c.find("\"Twin\"") != std::string::npos;
    });
    ASSERT_NE(twin, clashes.end());
    EXPECT_NE(twin->find("one::Twin"), std::string::npos) << *twin;
    EXPECT_NE(twin->find("two::Twin"), std::string::npos) << *twin;
    // Neither class answers for the name.
    EXPECT_EQ(engine::findTypeInfo("Twin"), nullptr);
}

TEST(TypeNames, ATypeIsFoundByNameBeforeAnyIsCreated) {
    // Probe is used from many files of this program: one class, so no clash.
    for (const auto& clash : engine::typeNameClashes())
        EXPECT_EQ(clash.find("\"OnlyNamed\""), std::string::npos) << clash;
    const engine::TypeInfo* info = engine::findTypeInfo("OnlyNamed");
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->findOperation("Ping"), nullptr);
}
