/*
 * Checks how the stored choices for bloom, lens flares and lights reach the camera's effects and
 * the pixel light count. The fixture gives each test empty prefs, an empty asset folder and a
 * camera carrying both effects. A test may write a settings file first, then spawns the component
 * that fills in absent keys and applies them, or toggles that flip a stored value and apply it
 * again. The settings file has to be written before that component is spawned, because the results
 * are checked straight after, with no frame in between.
 */
#include "engine/core/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSettings.h"
#include "game/shell/VX_ImageEffects.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::Prefs;
using Option = VX_ImageEffectsToggle::Option;

class ImageEffectsTest : public ::testing::Test {
protected:
    // Declared before the world so that it is destroyed after it, and the folder outlives the
    // objects that may load from it.
    TempDir assets;
    TestWorld world;
    engine::Bloom* bloom = nullptr;
    engine::LensFlares* flares = nullptr;

    ImageEffectsTest() {
        Prefs::openInMemory();
        // Cleared before the root changes, so nothing an earlier test loaded stands in for this
        // test's files.
        engine::Resources::clear();
        engine::Resources::setRoot(assets.path());
        auto& cam = world.spawn("MainCamera");
        bloom = &cam.add<engine::Bloom>();
        flares = &cam.add<engine::LensFlares>();
    }
    ~ImageEffectsTest() override {
        engine::Resources::clear();
        engine::Resources::setRoot("assets");
    }
    void writeDefaults(bool bloomOn, bool lights, bool flaresOn) {
        std::filesystem::create_directories(assets.path() / "VX_Assets");
        // Bools stream as 0 or 1, so the file holds numbers, such as "_defaultBloom":1. The
        // unnamed stream closes at the end of the statement, so the text is on disk before
        // anything reads it.
        std::ofstream(assets.path() / "VX_Assets" / "VX_GameProperties.json")
            << "{\"_defaultBloom\":" << bloomOn << ",\"_defaultLights\":" << lights
            << ",\"_defaultFlares\":" << flaresOn << "}";
    }
    // The option is set after the component is added, so callers run a frame before they rely on
    // what the toggle does at its start.
    VX_ImageEffectsToggle& toggle(Option o) {
        auto& t = world.spawn("Toggle").add<VX_ImageEffectsToggle>();
        t.option = o;
        return t;
    }
};

TEST_F(ImageEffectsTest, AbsentKeysComeFromTheSettingsAssetAndAreApplied) {
    writeDefaults(true, true, false);
    world.spawn("ImageEffects").add<VX_ImageEffects>();
    EXPECT_EQ(Prefs::getInt("Bloom"), 1);
    EXPECT_EQ(Prefs::getInt("HQLights"), 1);
    EXPECT_EQ(Prefs::getInt("LensFlare"), 0);
    EXPECT_TRUE(bloom->enabled());
    EXPECT_FALSE(flares->enabled());
    EXPECT_EQ(engine::QualitySettings::pixelLightCount, 10);
}

// Bloom and lights are stored as 0 against defaults of true, so a default that overwrote a stored
// choice would be seen.
TEST_F(ImageEffectsTest, StoredChoicesWinOverTheDefaults) {
    writeDefaults(true, true, true);
    Prefs::setInt("Bloom", 0);
    Prefs::setInt("HQLights", 0);
    Prefs::setInt("LensFlare", 1);
    world.spawn("ImageEffects").add<VX_ImageEffects>();
    EXPECT_EQ(Prefs::getInt("Bloom"), 0);
    EXPECT_FALSE(bloom->enabled());
    EXPECT_TRUE(flares->enabled());
    EXPECT_EQ(engine::QualitySettings::pixelLightCount, 0);
}

TEST_F(ImageEffectsTest, TogglesWriteTheirOwnDefaultsWhenTheyRunFirst) {
    // No settings asset: its loader logs, and the toggles decide the first values.
    toggle(Option::Bloom);
    toggle(Option::LensFlare);
    toggle(Option::HQLights);
    world.frames(1);
    EXPECT_EQ(Prefs::getInt("Bloom"), 0);
    EXPECT_EQ(Prefs::getInt("LensFlare"), 1);
    EXPECT_EQ(Prefs::getInt("HQLights"), 0);
    // Reading 0 does not by itself prove that the toggle wrote the key, so its presence is checked
    // too.
    EXPECT_TRUE(Prefs::hasKey("HQLights"));
}

TEST_F(ImageEffectsTest, PressFlipsZeroAndOneOnlyAndReapplies) {
    writeDefaults(false, false, false);
    world.spawn("ImageEffects").add<VX_ImageEffects>();
    auto& lights = toggle(Option::HQLights);
    auto& mark = world.spawn("LightsOn");
    lights.onMark = &mark;
    auto& b = toggle(Option::Bloom);
    // The mark was spawned active, and this frame lets the toggle match it to the stored 0.
    world.frames(1);
    EXPECT_FALSE(mark.activeSelf());

    lights.Toggle();
    EXPECT_EQ(Prefs::getInt("HQLights"), 1);
    EXPECT_EQ(engine::QualitySettings::pixelLightCount, 10);
    EXPECT_TRUE(mark.activeSelf());
    lights.Toggle();
    EXPECT_EQ(engine::QualitySettings::pixelLightCount, 0);

    b.Toggle();
    EXPECT_TRUE(bloom->enabled());
    // A value that is neither 0 nor 1 is not flipped, but the press still applies it. Bloom, on
    // until now, goes off because 7 is not 1.
    Prefs::setInt("Bloom", 7);
    b.Toggle();
    EXPECT_EQ(Prefs::getInt("Bloom"), 7);
    EXPECT_FALSE(bloom->enabled()) << "only 1 switches an effect on";
}

} // namespace
