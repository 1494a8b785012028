// The run's settings panel, the sound switch, the volume sliders and the one-time menu hints.
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Slider.h"
#include "game/menus/EffectsSound.h"
#include "game/menus/SetMusicVolume.h"
#include "game/menus/SettingPanel.h"
#include "game/menus/SoundOnOff.h"
#include "game/menus/TutorialHints.h"
#include "game/shell/GameManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using engine::Prefs;

namespace {

// A settings panel wired to one music source and six tick objects, beside a fresh game manager.
// Tests change the stored keys or call the panel, then read the ticks and the music volume.
class SettingsTest : public ::testing::Test {
protected:
    TestWorld world;
    SettingPanel* panel = nullptr;
    engine::AudioSource* bg = nullptr;

    SettingsTest() {
        Prefs::openInMemory();
        // These are statics and outlive any one test's world, so they are cleared before this
        // test's manager is spawned.
        GameManager::Instance.reset();
        GameManager::IsInitialized = false;
        world.spawn("GameManager").add<GameManager>();
        auto& root = world.spawn("SettingPanel");
        panel = &root.add<SettingPanel>();
        bg = &world.spawn("BG").add<engine::AudioSource>();
        // Neither of the two volumes the tests expect, so a reading of 0 or 1 shows that the panel
        // wrote it.
        bg->volume = 0.5f;
        panel->BG = bg;
        // Walks pointers to the fields themselves, so each field gets a tick object of its own
        // under the panel.
        for (auto* tick : {&panel->MusicOnTick, &panel->MusicOffTick, &panel->VolumeOnTick,
                           &panel->VolumeOffTick, &panel->ControltiltTick, &panel->ControlButtonTick})
            *tick = &world.spawn("Tick", {}, &root.transform());
    }
    static bool on(const engine::Ref<engine::GameObject>& t) { return t->activeSelf(); }
};

TEST_F(SettingsTest, TicksAndMusicFollowTheSavedKeysWhenThePanelFirstRuns) {
    struct Case {
        int music, sound, control;
    };
    // Absent keys read 0; any steering value but 1 means buttons.
    const Case cases[] = {{1, 1, 1}, {0, 0, 0}, {1, 0, 2}};
    // The last row, {1, 0, 2}, mixes the settings: music at full, effects off, and a steering
    // value of 2 that must show the button tick. A panel that read one key for another would fail
    // here.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.music << c.sound << c.control);
        Prefs::setInt("Music", c.music);
        Prefs::setInt("Sound", c.sound);
        Prefs::setInt("ControllerType", c.control);
        panel->SettingPanels();
        EXPECT_FLOAT_EQ(bg->volume, c.music == 1 ? 1.f : 0.f);
        EXPECT_EQ(on(panel->MusicOnTick), c.music == 1);
        // EXPECT_EQ on one tick and EXPECT_NE on its partner, against the same condition, prove
        // that exactly one of the pair is shown.
        EXPECT_NE(on(panel->MusicOffTick), c.music == 1);
        EXPECT_EQ(on(panel->VolumeOnTick), c.sound == 1);
        EXPECT_NE(on(panel->VolumeOffTick), c.sound == 1);
        EXPECT_EQ(on(panel->ControltiltTick), c.control == 1);
        EXPECT_NE(on(panel->ControlButtonTick), c.control == 1);
    }
    // The last case left music on at volume 1. With the key gone it reads 0, so the drop to
    // silence below can only come from the frame that follows.
    Prefs::deleteKey("Music");
    world.frames(1); // the panel's first run refreshes it too
    EXPECT_FLOAT_EQ(bg->volume, 0.f);
    EXPECT_TRUE(on(panel->MusicOffTick));
}

TEST_F(SettingsTest, EachToggleStoresItsValueAndShowsItAtOnce) {
    struct Case {
        const char* toggle;
        const char* key;
        int value;
    };
    world.frames(1); // the game manager registers
    // By the names the panel's buttons are bound to.
    const Case cases[] = {{"Music_OFF", "Music", 0},         {"Music_ON", "Music", 1},
                          {"Sound_OFF", "Sound", 0},         {"Sound_ON", "Sound", 1},
                          {"Tilt_OFF", "ControllerType", 0}, {"Tilt_ON", "ControllerType", 1}};
    // Each pair runs off and then on, so the second call starts from a stored 0 and has to change
    // both the key and the tick.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << "=" << c.value);
        std::optional<engine::Dyn> result;
        std::string error;
        // Finds the operation by its name and calls it with no arguments, the way a bound button
        // would. A call that reports failure ends the test here, before the key is read.
        ASSERT_TRUE(
            engine::typeInfo<SettingPanel>().findOperation(c.toggle)->call(*panel, {}, result, error));
        EXPECT_EQ(Prefs::getInt(c.key), c.value);
        // Picks the "on" tick that belongs to the key; ControllerType is the remaining case and
        // uses the tilt tick. That tick must show for 1 and hide for 0.
        const auto& shownTick = std::string(c.key) == "Music"   ? panel->MusicOnTick
                                : std::string(c.key) == "Sound" ? panel->VolumeOnTick
                                                                : panel->ControltiltTick;
        EXPECT_EQ(on(shownTick), c.value == 1);
        // Only the music pair is expected to move the background source, to 0 or 1 to match the
        // stored value.
        if (std::string(c.key) == "Music") {
            EXPECT_FLOAT_EQ(bg->volume, float(c.value));
        }
    }
}

TEST(SoundSwitch, SetsEveryEffectToFullOrSilentBySoundAndRegistersWhenItRuns) {
    TestWorld world;
    Prefs::openInMemory();
    // The instance is static, so one left by an earlier test could otherwise stand in for the
    // registration checked below.
    SoundOnOff::Instance.reset();
    auto& go = world.spawn("SoundOnOff");
    auto& sw = go.add<SoundOnOff>();
    auto& a = world.spawn("A").add<engine::AudioSource>();
    auto& b = world.spawn("B").add<engine::AudioSource>();
    a.volume = b.volume = 0.4f;
    sw.audios = {&a, &b, {}}; // a source gone missing is passed over
    Prefs::setInt("Sound", 1);
    world.frames(1);
    EXPECT_EQ(SoundOnOff::Instance.get(), &sw);
    EXPECT_FLOAT_EQ(a.volume, 1.f);
    // The value 2 shows that only exactly 1 counts as on: the sources are already silent from the
    // 0 before it and must stay so. The volume is applied by an explicit call here, with no frame
    // run.
    for (int value : {0, 2}) {
        Prefs::setInt("Sound", value);
        sw.SetSoundVolume();
        EXPECT_FLOAT_EQ(a.volume, 0.f);
        EXPECT_FLOAT_EQ(b.volume, 0.f);
    }
}

TEST(VolumeSliders, MusicAndEffectsFollowTheirSlidersEveryFrame) {
    TestWorld world;
    auto& sliders = world.spawn("Sliders").add<SetMusicVolume>();
    auto& music = world.spawn("Music").add<engine::AudioSource>();
    auto& next = world.spawn("Next").add<engine::AudioSource>();
    auto& pre = world.spawn("Pre").add<engine::AudioSource>();
    auto& m = world.spawn("MusicSlider");
    auto& ms = m.add<engine::Slider>();
    auto& s = world.spawn("SoundSlider");
    auto& ss = s.add<engine::Slider>();
    sliders.Music = &music;
    sliders.NextSound = &next;
    sliders.PreSound = &pre;
    // The component takes the objects that carry the sliders, not the Slider components.
    sliders.slider = &m;
    sliders.soundslider = &s;
    // Two different values, so that a source following the wrong slider is caught. The next and
    // previous sounds share the second one.
    ms.setValue(0.3f);
    ss.setValue(0.8f);
    world.frames(1);
    EXPECT_FLOAT_EQ(music.volume, 0.3f);
    EXPECT_FLOAT_EQ(next.volume, 0.8f);
    EXPECT_FLOAT_EQ(pre.volume, 0.8f);
}

TEST(EffectsSound, MutesEveryEffectOfTheRunButTheMusicWhileSoundIsOff) {
    TestWorld world;
    Prefs::openInMemory();
    Prefs::setInt("Sound", 0);
    auto& music = world.spawn("Soundtrack").add<engine::AudioSource>();
    auto& jingle = world.spawn("Jingle").add<engine::AudioSource>();
    auto& holder = world.spawn("EffectsSound");
    // Sources listed here are exempt from muting; the jingle is left out of the list and must fall
    // silent.
    holder.add<EffectsSound>().music = {&music};
    world.frames(1);
    EXPECT_TRUE(jingle.mute);
    EXPECT_FALSE(music.mute);
    // A gun fitted during the run is caught within a sweep.
    auto& gun = world.spawn("Gun").add<engine::AudioSource>();
    // One sweep interval plus a small margin, since a new source may appear just after a sweep and
    // wait almost a whole interval for the next.
    world.advance(EffectsSound::kSweep + 0.05);
    EXPECT_TRUE(gun.mute);
    // Switched on: at once.
    Prefs::setInt("Sound", 1);
    world.frames(1);
    EXPECT_FALSE(jingle.mute);
    EXPECT_FALSE(gun.mute);
    Prefs::setInt("Sound", 0);
    world.frames(1);
    EXPECT_TRUE(gun.mute);
    // The key is still 0 at this point, so the gun is unmuted by the holder's removal and not by
    // the switch.
    engine::destroy(&holder);
    world.frames(1);
    EXPECT_FALSE(gun.mute); // nothing stays muted after the run
}

class HintsTest : public ::testing::Test {
protected:
    TestWorld world;
    HintsTest() { Prefs::openInMemory(); }
};

// Takes each closer through four stored states: 1 keeps the hint, 2 hides it, no key keeps it, and
// the 50 written on closing hides it for good.
TEST_F(HintsTest, EachHintShowsUntilClosedThenNeverAgainAndOpensTheNextOfTheChain) {
    struct Case {
        const char* key;
        // Adds one closer type and fills the fields under that type's own names, then returns it
        // as the shared base so the loop can treat all four alike.
        std::function<TutorialHint&(engine::GameObject&, engine::GameObject*, engine::GameObject*)> make;
        bool hasNext;
    };
    const Case cases[] = {
        {"MainMenuTutorial",
         [](engine::GameObject& go, engine::GameObject* hint, engine::GameObject* next) -> TutorialHint& {
             auto& t = go.add<MainMenuTutorialClose>();
             t.MainMenuClose = hint;
             t.ModeSelectionOpen = next;
             return t;
         },
         true},
        {"ModeSelectionTutorial",
         [](engine::GameObject& go, engine::GameObject* hint, engine::GameObject* next) -> TutorialHint& {
             auto& t = go.add<ModeSelectionTutorialClose>();
             t.ModeSelectionClose = hint;
             t.LevelOpen = next;
             return t;
         },
         true},
        {"LevelModeSelectionTutorial",
         [](engine::GameObject& go, engine::GameObject* hint, engine::GameObject* next) -> TutorialHint& {
             auto& t = go.add<LevelModeSelection>();
             t.LevelSectionClose = hint;
             t.LevelOpen = next;
             return t;
         },
         true},
        {"GaragelevelSelectionTutorial",
         [](engine::GameObject& go, engine::GameObject* hint, engine::GameObject*) -> TutorialHint& {
             // This hint ends its chain: it has no field for a next object, so the next argument
             // goes unused and that object must stay hidden.
             auto& t = go.add<GaragelevelSelection>();
             t.GarageClose = hint;
             return t;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto& hint = world.spawn(std::string(c.key) + "Hint");
        auto& next = world.spawn(std::string(c.key) + "Next");
        // Hidden to begin with, so that finding it active later shows the close call opened it.
        next.setActive(false);
        auto& closer = c.make(world.spawn(c.key), &hint, &next);

        Prefs::setInt(c.key, 1); // exactly 1 is not yet seen
        world.frames(2);
        EXPECT_TRUE(hint.activeSelf());
        Prefs::setInt(c.key, 2);
        world.frames(1);
        EXPECT_FALSE(hint.activeSelf());

        // The value 2 has just hidden the hint, so it is put back by hand to test the state of a
        // first visit, where no key is stored.
        Prefs::deleteKey(c.key);
        hint.setActive(true);
        world.frames(1);
        EXPECT_TRUE(hint.activeSelf());
        // All four types close through this one call on the base, which hides the hint, opens the
        // next object if there is one and stores 50 in the type's own key.
        closer.CloseMainMenututorial();
        EXPECT_FALSE(hint.activeSelf());
        EXPECT_EQ(next.activeSelf(), c.hasNext);
        EXPECT_EQ(Prefs::getInt(c.key), 50);
        // Shown again by the menu (a later visit): hidden on the next frame.
        hint.setActive(true);
        world.frames(1);
        EXPECT_FALSE(hint.activeSelf());
    }
}

} // namespace
