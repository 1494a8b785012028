// The HUD's number labels and the boss arrow.
#include "game/gameplay/HudLabels.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/gameplay/TargetIndicator.h"
#include "support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>

using engine::Prefs;

namespace {

class HudLabelsTest : public ::testing::Test {
protected:
    TestWorld world;
    HudLabelsTest() { Prefs::openInMemory(); }
    // The text and its starting string are in place before the label component is added, since a
    // caption such as "LEVEL " is kept in front of the number.
    template <class T> engine::Text& label(const std::string& start = "") {
        auto& go = world.spawn(typeid(T).name());
        auto& text = go.add<engine::Text>();
        text.text = start;
        go.add<T>();
        return text;
    }
};

TEST_F(HudLabelsTest, EachLabelShowsItsKeyInItsOwnFormat) {
    Prefs::setInt("Currentlevel", 1234);
    Prefs::setInt("level", 1234);
    Prefs::setInt("Currency", 1234567);
    Prefs::setInt("Cash", 1234);
    auto& caption = label<ShowLevel>("LEVEL ");
    auto& highest = label<LevelNo>();
    auto& cash = label<UpdateCash>();
    auto& plain = label<CashText>();
    world.frames(1);
    // The caption and the Currency label group thousands with a comma; the other two print the
    // same 1234 bare.
    EXPECT_EQ(caption.text, "LEVEL 1,234");
    EXPECT_EQ(highest.text, "1234");
    EXPECT_EQ(cash.text, "1,234,567");
    EXPECT_EQ(plain.text, "1234");

    // The caption is made once; the others follow the keys.
    Prefs::setInt("Currentlevel", 7);
    Prefs::setInt("level", 8);
    Prefs::setInt("Currency", 999);
    // The key is removed rather than set to zero: the label must read a missing key as 0.
    Prefs::deleteKey("Cash");
    world.frames(2);
    EXPECT_EQ(caption.text, "LEVEL 1,234");
    EXPECT_EQ(highest.text, "8");
    EXPECT_EQ(cash.text, "999");
    EXPECT_EQ(plain.text, "0");
}

TEST_F(HudLabelsTest, TheArrowRidesAboveTheCarPointingAtTheBossOnlyOnBossLevels) {
    // The first five are boss levels, the last two are not and must leave the arrow hidden.
    for (int level : {2, 9, 15, 21, 27, 3, 1}) {
        SCOPED_TRACE(level);
        Prefs::setInt("Currentlevel", level);
        auto& car = world.spawn("Car", {1.75f, 0.6f, 100.f});
        auto& boss = world.spawn("Boss", {-5.f, 3.f, 140.f});
        auto& arrowObject = world.spawn("Arrow");
        auto& arrow = arrowObject.add<TargetIndicator>();
        arrow.target = &boss.transform();
        arrow.InitData(&car.transform());
        // Set after InitData and still seen in the position below, so the height is read while the
        // arrow follows the car.
        arrow.height = 2.5f;
        world.frames(1);
        const bool bossLevel = level != 3 && level != 1;
        EXPECT_EQ(arrowObject.activeSelf(), bossLevel);
        if (bossLevel) {
            const auto p = arrowObject.transform().position();
            EXPECT_NEAR(p.x, 1.75f, 1e-4f);
            // The height is the car's 0.6 plus 2.5, and z is the car's 100 plus 6 ahead. The boss
            // affects only where the arrow points, not where it stands.
            EXPECT_NEAR(p.y, 3.1f, 1e-4f);
            EXPECT_NEAR(p.z, 106.f, 1e-4f);
            world.frames(1); // turns from where it now stands
            auto f = arrowObject.transform().forward();
            EXPECT_NEAR(f.y, 0.f, 1e-4f); // level: the height difference is ignored
            auto toward = boss.transform().position() - p;
            toward.y = 0;
            // For two unit vectors a dot product above 0.9999 means less than about one degree
            // between them.
            EXPECT_GT(dot(f, toward.normalized()), 0.9999f);
            EXPECT_EQ(TargetIndicator::Instance(), &arrow);
            arrow.DisableArrow();
            EXPECT_FALSE(arrowObject.activeSelf());
        }
        engine::destroy(&car);
        engine::destroy(&boss);
        engine::destroy(&arrowObject);
        // The frame lets the destruction take effect, so the next level starts without this one's
        // car, boss and arrow.
        world.frames(1);
    }
}

} // namespace
