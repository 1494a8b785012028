#include "app/App.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Reaching the app's entry links in every component the game builds, as the game itself does.
[[maybe_unused]] auto* volatile kGameEntry = &app::runMain;

// "Type.field" for each name a type's field list holds more than once (a declared field also added
// in describe(), a field declared twice, or one a base already lists): the state dump would show it
// twice or keep only one of them.
std::vector<std::string> repeatedFields(const engine::TypeInfo& type) {
    std::vector<std::string> out;
    std::set<std::string> seen, reported;
    for (const auto& f : type.fields)
        if (!seen.insert(f.name).second && reported.insert(f.name).second)
            out.push_back(type.name + "." + f.name);
    return out;
}

TEST(FieldNames, ARepeatedNameIsReportedOnceWithItsType) {
    engine::TypeInfo type;
    type.name = "Beacon";
    for (const char* name : {"radius", "lamp", "radius", "radius", "lamp", "colour"})
        type.fields.push_back(engine::FieldInfo{.name = name});
    EXPECT_EQ(repeatedFields(type), (std::vector<std::string>{"Beacon.radius", "Beacon.lamp"}));
}

TEST(FieldNames, NoComponentTypeOfTheGameListsAFieldTwice) {
    const auto types = engine::componentTypes();
    // The walk must see the game's own types, not only the engine's.
    ASSERT_NE(engine::findTypeInfo("VX_PlayerHandler"), nullptr);
    ASSERT_NE(engine::findTypeInfo("VX_GamePlayHandler"), nullptr);
    for (const engine::TypeInfo* type : types)
        for (const auto& repeat : repeatedFields(*type))
            ADD_FAILURE() << "field registered twice: " << repeat;
}

} // namespace
