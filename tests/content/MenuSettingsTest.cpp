// The menu's volume sliders on the real menu: each sets its sounds' volume while its setting is
// on, and a setting switched off stays silent whatever its slider says, until it is on again.
#include "content/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Slider.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/shell/SavedState.h"
#include "game/shell/SceneIndex.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Drives the real menu's settings panel and reads the resulting volumes straight from the scene's
// audio sources. The fixture writes the saved settings to in-memory prefs, loads the menu and
// opens the panel. Tests then move a slider or call the handler's on and off methods, and run
// frames before reading the volumes again. A derived fixture starts with sound switched off.
class MenuSettings : public ::testing::Test {
protected:
    TestWorld world;
    VX_MainMenuHandler* menu = nullptr;

    explicit MenuSettings(int sound = 1) {
        Prefs::openInMemory();
        for (auto [key, value] : {std::pair{SavedState::PrivacyPolicy, 100}, {SavedState::Music, 1}})
            Prefs::setInt(key, value);
        // Saved before the scene loads, so the menu starts up with this value; a derived fixture
        // passes 0 to begin with sound off.
        Prefs::setInt(SavedState::Sound, sound);
        Resources::setRoot(HG_SOURCE_DIR "/assets");
        world.setBuildTable(content::buildTable());
        world.loadSceneNow(SceneIndex::MainMenu);
        world.frames(2);
        menu = world.find("VX_MainMenuHandler")->getComponent<VX_MainMenuHandler>();
        world.find("SettingsPanel", true)->setActive(true);
        world.frames(1);
    }
    Slider& slider(const char* path) {
        return *world.find(std::string("SettingsPanel/Box/") + path, true)->getComponent<Slider>();
    }
    float volume(const char* path) { return world.find(path, true)->getComponent<AudioSource>()->volume; }
    float music() { return volume("VX_MainMenuHandler"); }
    std::vector<float> clicks() {
        return {volume("MenuCanvas/GaragePanel/NextCarSound"),
                volume("MenuCanvas/GaragePanel/PreviousCarSound")};
    }
};

TEST_F(MenuSettings, TheMusicSliderSetsTheMusicOnlyWhileMusicIsOn) {
    EXPECT_FLOAT_EQ(music(), 0.25f) << "opening the panel changes nothing";
    slider("MusicOnTick/MusicVolume").setValue(0.6f);
    world.frames(1);
    EXPECT_FLOAT_EQ(music(), 0.6f);
    menu->Music_OFF();
    // Several frames, not one, so that a per-frame update copying the slider's 0.6 back to the
    // source would be caught.
    world.frames(5);
    EXPECT_FLOAT_EQ(music(), 0.f);
    menu->Music_ON();
    world.frames(1);
    EXPECT_FLOAT_EQ(music(), 0.6f) << "the slider keeps its place for the visit";
}

TEST_F(MenuSettings, TheEffectsSliderSetsTheGarageClicksOnlyWhileSoundIsOn) {
    EXPECT_EQ(clicks(), (std::vector<float>{1.f, 1.f}));
    slider("VolumeOnTick/EffectsVolume").setValue(0.3f);
    world.frames(1);
    EXPECT_EQ(clicks(), (std::vector<float>{0.3f, 0.3f}));
    menu->Sound_OFF();
    world.frames(5);
    EXPECT_EQ(clicks(), (std::vector<float>{0.f, 0.f}));
    // The collect sound obeys the on and off setting but not this slider: it is 0 here and returns
    // to 1 below, while the clicks return to 0.3.
    EXPECT_FLOAT_EQ(volume("DailyRewardPanel/Box/CollectSound"), 0.f);
    menu->Sound_ON();
    world.frames(1);
    EXPECT_EQ(clicks(), (std::vector<float>{0.3f, 0.3f}));
    EXPECT_FLOAT_EQ(volume("DailyRewardPanel/Box/CollectSound"), 1.f);
}

class MenuWithSoundOff : public MenuSettings {
protected:
    MenuWithSoundOff() : MenuSettings(0) {}
};

// Sound_OFF is never called here, so the silence has to come from the saved 0 alone.
TEST_F(MenuWithSoundOff, TheMenuOpensWithItsEffectSoundsSilent) {
    EXPECT_EQ(clicks(), (std::vector<float>{0.f, 0.f}));
    EXPECT_FLOAT_EQ(volume("DailyRewardPanel/Box/CollectSound"), 0.f);
}

} // namespace
