/*
 * Covers how the saved level picks the scenery, sky, fog and ambient sound, along with two light
 * switchers. The theme tests share a fixture that builds four theme roots and a wired ChangeSky; a
 * test then writes the level to the prefs, calls SkyChange and looks at what is left. Prefs,
 * render settings and the random generator are global state, so tests that depend on them set them
 * up first. The remaining tests build their own small worlds and step time by hand.
 */
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSettings.h"
#include "game/shell/SavedState.h"
#include "game/world/ChangeBgSound.h"
#include "game/world/ChangeSky.h"
#include "game/world/EnvironmentLook.h"
#include "game/world/LevelBaseAudio.h"
#include "game/world/NightMode.h"
#include "game/world/lighttogal.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using engine::GameObject;

namespace {

// Members are declared in the order they are needed: the world exists before the constructor body
// spawns into it, and the scene's sky material before it is installed.
class ThemeTest : public ::testing::Test {
protected:
    TestWorld world;
    ChangeSky* sky = nullptr;
    GameObject *green, *jungle, *desert, *city, *greenLight;
    engine::MaterialPtr sceneSky = engine::makeMaterial("SceneSky");

    ThemeTest() {
        engine::Prefs::openInMemory();
        // Render settings outlive a test, so they are reset before the scene's sky goes in; the
        // other way round, the reset could undo it.
        engine::RenderSettings::reset();
        engine::RenderSettings::skybox = sceneSky;
        green = &world.spawn("Greenenv");
        jungle = &world.spawn("Jungle");
        desert = &world.spawn("Desert");
        city = &world.spawn("City");
        greenLight = &world.spawn("GreenenvLight");
        // Starts off, so finding it on later shows that SkyChange switched it.
        greenLight->setActive(false);
        desert->add<EnvironmentLook>().fogColor = {0.9f, 0.8f, 0.6f, 1.f};
        sky = &world.spawn("ChangeSky").add<ChangeSky>();
        sky->Greenenv = green, sky->Jungle = jungle, sky->Desert = desert, sky->City = city;
        sky->GreenenvLight = greenLight;
        sky->GreenenvM = engine::makeMaterial("GreenSky");
        sky->JungleM = engine::makeMaterial("JungleSky");
        sky->DesertM = engine::makeMaterial("DesertSky");
        sky->CityM = engine::makeMaterial("CitySky");
        // Runs the start-up step once the fields are wired; the tests rely on ChangeSky::Instance
        // being set after it.
        world.frames(1);
    }
};

struct ThemeCase {
    int level;
    bool infinite;
    const char* kept; // null: nothing changes
    const char* sky;
    bool greenLight;
};
// Lets the test framework name a failing case by its level and mode instead of printing the
// struct's raw bytes.
void PrintTo(const ThemeCase& c, std::ostream* os) {
    *os << "level " << c.level << (c.infinite ? " infinity mode" : "");
}

class Themes : public ThemeTest, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(Themes, LevelKeepsItsThemeAndSky) {
    const auto& c = GetParam();
    engine::Prefs::setInt(SavedState::Currentlevel, c.level);
    engine::Prefs::setInt(SavedState::Infinite, c.infinite ? 1 : 0);
    ASSERT_EQ(ChangeSky::Instance.get(), sky);
    sky->SkyChange();
    // Gives the removal of the other themes a frame to take effect before they are searched for by
    // name.
    world.frames(1);
    const std::pair<const char*, GameObject*> themes[] = {
        {"Greenenv", green}, {"Jungle", jungle}, {"Desert", desert}, {"City", city}};
    for (const auto& [name, go] : themes) {
        // A null theme means that nothing is removed, so all four must still be found.
        const bool stays = !c.kept || std::string(c.kept) == name;
        EXPECT_EQ(world.find(name) != nullptr, stays) << "level " << c.level << ": " << name;
    }
    EXPECT_EQ(engine::RenderSettings::skybox->name, c.sky) << "level " << c.level;
    EXPECT_EQ(greenLight->activeSelf(), c.greenLight) << "level " << c.level;
}

// Levels 1 to 60 cycle through the four themes by (level - 1) % 4: 57 gives 0, Greenenv; 59 gives
// 2, Desert; 60 gives 3, City. Outside that range the scene stays as it was, so 61 does not wrap
// round to Greenenv. Infinity mode overrides the level: 7 would be Desert by the cycle but gets
// Greenenv, and 61 gets it too. The extra light goes with Greenenv and Jungle.
INSTANTIATE_TEST_SUITE_P(Table, Themes,
                         ::testing::Values(ThemeCase{1, false, "Greenenv", "GreenSky", true},
                                           ThemeCase{2, false, "Jungle", "JungleSky", true},
                                           ThemeCase{3, false, "Desert", "DesertSky", false},
                                           ThemeCase{4, false, "City", "CitySky", false},
                                           ThemeCase{57, false, "Greenenv", "GreenSky", true},
                                           ThemeCase{59, false, "Desert", "DesertSky", false},
                                           ThemeCase{60, false, "City", "CitySky", false},
                                           ThemeCase{61, false, nullptr, "SceneSky", false},
                                           ThemeCase{0, false, nullptr, "SceneSky", false},
                                           ThemeCase{-3, false, nullptr, "SceneSky", false},
                                           ThemeCase{7, true, "Greenenv", "GreenSky", true},
                                           ThemeCase{61, true, "Greenenv", "GreenSky", true}));

TEST_F(ThemeTest, KeptThemeBringsItsFog) {
    engine::Prefs::setInt(SavedState::Currentlevel, 3);
    sky->SkyChange();
    // No frame runs after SkyChange, so the fog has to be in place by the time the call returns.
    EXPECT_EQ(engine::RenderSettings::fogColor, (engine::Color{0.9f, 0.8f, 0.6f, 1.f}));
    EXPECT_TRUE(engine::RenderSettings::fog);
}

TEST(NightMode, SwitchesBothListsEachWay) {
    TestWorld world;
    auto& night = world.spawn("NightMode").add<NightMode>();
    auto& lamp = world.spawn("Lamp");
    lamp.setActive(false);
    auto& sunGlare = world.spawn("SunGlare");
    // The null entry stands for an unassigned slot: both switches have to step over it and still
    // reach the real objects.
    night.OnInNightMode = {&lamp, nullptr};
    night.OffInNightMode = {&sunGlare};
    world.frames(1);
    ASSERT_EQ(NightMode::Instance.get(), &night);
    night.On_Night_Mode();
    EXPECT_TRUE(lamp.activeSelf());
    EXPECT_FALSE(sunGlare.activeSelf());
    night.Off_Night_Mode();
    EXPECT_FALSE(lamp.activeSelf());
    EXPECT_TRUE(sunGlare.activeSelf());
}

TEST(lighttogal, BothHiddenShowsBlueAfterHalfASecondThenAlternates) {
    TestWorld world(0.01);
    auto& bar = world.spawn("LightBar").add<lighttogal>();
    auto& blue = world.spawn("Blue");
    auto& red = world.spawn("Red");
    blue.setActive(false), red.setActive(false);
    bar.blulight = &blue, bar.redight = &red;
    // Stops just short of the first toggle at about 0.5 s. The later checks fall near 0.75, 1.3
    // and 1.8 s, well between toggles at roughly 0.5, 1.0 and 1.5 s, so the drift of a frame
    // cannot tip them.
    world.advance(0.45);
    EXPECT_FALSE(blue.activeSelf());
    EXPECT_FALSE(red.activeSelf());
    // Each toggle waits from the frame after the last one, so the swaps drift by a frame each.
    world.advance(0.3);
    EXPECT_TRUE(blue.activeSelf());
    EXPECT_FALSE(red.activeSelf());
    world.advance(0.55);
    EXPECT_FALSE(blue.activeSelf());
    EXPECT_TRUE(red.activeSelf());
    world.advance(0.5);
    EXPECT_TRUE(blue.activeSelf());
    EXPECT_FALSE(red.activeSelf());
}

TEST(LevelBaseAudio, FirstLevelHasItsOwnSound) {
    // Level 0 is included to show that anything other than 1 gets the other sound, even a number
    // below the first level.
    for (int level : {1, 2, 0}) {
        TestWorld world;
        engine::Prefs::openInMemory();
        engine::Prefs::setInt(SavedState::Currentlevel, level);
        auto& first = world.spawn("Level1Audio");
        auto& other = world.spawn("OtherAudio");
        first.setActive(false), other.setActive(false);
        auto& audio = world.spawn("LevelBaseAudio").add<LevelBaseAudio>();
        audio.level1 = &first, audio.other_level = &other;
        world.frames(1);
        EXPECT_EQ(first.activeSelf(), level == 1) << level;
        EXPECT_EQ(other.activeSelf(), level != 1) << level;
    }
}

TEST(ChangeBgSound, PicksOneOfTheFirstTwoClipsEvenly) {
    const auto a = engine::AudioClip::silence("A", 0.1f);
    int firsts = 0, total = 200;
    // Seeded once, outside the loop: the run is repeatable, yet the draws differ. Seeding inside
    // would give the same clip 200 times.
    engine::Random::seed(7);
    for (int i = 0; i < total; ++i) {
        TestWorld world;
        auto& go = world.spawn("Ambience");
        auto& src = go.add<engine::AudioSource>();
        src.playOnAwake = false;
        auto& change = go.add<ChangeBgSound>();
        change.BgSound = {a, engine::AudioClip::silence("B", 0.1f), engine::AudioClip::silence("C", 0.1f)};
        world.frames(1);
        ASSERT_TRUE(src.clip);
        // The third clip is there to be refused: the choice stays within the first two however
        // long the list is.
        ASSERT_NE(src.clip->name(), "C");
        firsts += src.clip == a;
    }
    // An even choice gives about 100 of 200 with a standard deviation near 7, so a margin of 30
    // leaves room for chance but catches a lopsided pick.
    EXPECT_GT(firsts, 70);
    EXPECT_LT(firsts, 130);
}

} // namespace
