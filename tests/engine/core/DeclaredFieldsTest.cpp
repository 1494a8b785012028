/*
 * Checks that a field declared with a macro is both an ordinary C++ member with a default and an
 * entry in its type's TypeInfo. Components are checked through their field names, operations and a
 * reflected read of a live object. Plain records are checked by a trip through Dyn, loading with
 * fromDyn and writing with toDyn.
 */
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "support/TestWorld.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class Beacon : public Behaviour {
public:
    HG_COMPONENT(Beacon)
    HG_FIELD(float, radius, 30.f);
    HG_FIELD(Ref<GameObject>, lamp);
    // Everything after the name is the initial value, commas included, so a new Beacon starts with
    // three numbers.
    HG_FIELD(std::vector<int>, pattern, 1, 2, 3);
    // Declared without the macro, so it shows among the fields only because describe() adds it as
    // a computed one.
    int blinks = 0;

    static void describe(Operations<Beacon>& ops) {
        ops.computed("blinks", [](const Beacon& b) { return b.blinks; });
        ops.operation("Blink", &Beacon::Blink);
    }
    void Blink() { ++blinks; }
};

// A derived class names itself, so its fields land on it and it still shows its base's.
class LoudBeacon : public Beacon {
public:
    HG_COMPONENT(LoudBeacon)
    HG_FIELD(float, volume, 0.5f);
    static void describe(Operations<LoudBeacon>& ops) { ops.inherit<Beacon>(); }
};

struct Wave {
    HG_RECORD(Wave)
    HG_FIELD(int, cars, 1);
    HG_FIELD(std::string, kind, "bike");
};

std::vector<std::string> fieldNames(const TypeInfo& t) {
    std::vector<std::string> names;
    for (const auto& f : t.fields)
        names.push_back(f.name);
    return names;
}

} // namespace

TEST(DeclaredFields, DeclareTheMemberAndRegisterItInDeclarationOrderBeforeDescribe) {
    // The macro fields come first in declaration order, then blinks, which describe() adds.
    EXPECT_EQ(fieldNames(typeInfo<Beacon>()),
              (std::vector<std::string>{"radius", "lamp", "pattern", "blinks"}));
    EXPECT_NE(typeInfo<Beacon>().findOperation("Blink"), nullptr);
    const auto loud = fieldNames(typeInfo<LoudBeacon>());
    EXPECT_EQ(loud.front(), "volume");
    EXPECT_EQ(std::count(loud.begin(), loud.end(), "radius"), 1);
    // Looked up again after LoudBeacon's type was used: inheriting must not leak volume back into
    // the base.
    const auto plain = fieldNames(typeInfo<Beacon>());
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "volume"), 0);

    TestWorld world;
    auto& beacon = world.spawn("Beacon").add<Beacon>();
    EXPECT_FLOAT_EQ(beacon.radius, 30.f);
    EXPECT_EQ(beacon.pattern.size(), 3u);
    beacon.radius = 12.f;
    const FieldInfo* radius = typeInfo<Beacon>().findField("radius");
    ASSERT_NE(radius, nullptr);
    // The getter takes a pointer to Component, not Beacon, and must read the member just written,
    // 12, and not the default, 30.
    EXPECT_FLOAT_EQ(float(radius->get(static_cast<const Component*>(&beacon)).asDouble()), 12.f);
}

TEST(DeclaredFields, RecordsLoadTheirDeclaredFieldsAndKeepDefaultsForMissingOnes) {
    Wave w;
    Dyn d = Dyn::object();
    // Only cars is given, so kind must keep the default from its declaration.
    d.set("cars", Dyn(int64_t(4)));
    ASSERT_TRUE(fromDyn(d, w));
    EXPECT_EQ(w.cars, 4);
    EXPECT_EQ(w.kind, "bike");
    EXPECT_EQ(toDyn(w).find("kind")->asString(), "bike");
}
