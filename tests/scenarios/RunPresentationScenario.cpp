// A level run's own presentation, on the real game: the cash label, the view button, and the
// settings panel's switches, which take effect at once and are there again after a restart.
#include "GameRunner.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

json set(const char* key, int value) { return {{"cmd", "set"}, {"key", key}, {"int", value}}; }
json seconds(double s) { return {{"cmd", "seconds"}, {"s", s}}; }
json frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json tap(const std::string& path) { return {{"cmd", "tap"}, {"object", path}}; }
json expectField(const std::string& path, const char* type, const char* field, json value) {
    return {{"cmd", "expect"}, {"object", path}, {"component", type}, {"field", field}, {"equals", value}};
}
json expectActive(const std::string& path, bool active) {
    return {{"cmd", "expect"}, {"object", path}, {"active", active}};
}
json get(const char* key) { return {{"cmd", "get"}, {"key", key}}; }

const std::string kCard = "SettingsCanvas/SettingsPanel/Card/";
const std::string kSoundtrack = "VX_GamePlayHandler/GameplaySoundtrack";

// The consented player of level 3 with a fortune, into a run and past its count-in.
// The next start keeps what the first one saved.
std::vector<json> intoARun(bool firstRun) {
    std::vector<json> s;
    if (firstRun)
        for (auto [key, value] : {std::pair{"Currency", 1234567}, {"Music", 1}, {"Sound", 1}})
            s.push_back(set(key, value));
    for (auto& c : firstRun ? scenario::levelStart(3, 1) : scenario::loadLevel())
        s.push_back(std::move(c));
    s.push_back(seconds(5.5)); // the count-in
    return s;
}

void expectAllAnswered(const scenario::Run& run, size_t lines) {
    EXPECT_EQ(run.status, 0) << run.output.substr(0, 4000);
    ASSERT_EQ(run.answers.size(), lines);
    for (const auto& a : run.answers)
        EXPECT_TRUE(a.value("ok", false)) << a.dump();
}

TEST(RunPresentation, CashGroupsThousandsTheViewButtonCyclesAndTheSettingsHoldAcrossARestart) {
    TempDir data;
    const std::string dir = (data.path() / "data").string();

    std::vector<json> first = intoARun(true);
    first.push_back(expectField("GameplayCanvas/CashAmount", "Text", "text", "1,234,567"));
    // Third person, top, hood, and round again.
    for (int mode : {1, 2, 0}) {
        first.push_back(tap("GameplayCanvas/ViewButton"));
        first.push_back(frames(1));
        first.push_back(expectField("Main Camera", "VX_CarCamera", "cameraMode", mode));
    }
    first.push_back(tap("GameplayCanvas/PauseButton"));
    first.push_back(frames(2));
    first.push_back(tap("PauseCanvas/PausedButtons/SettingsButton"));
    first.push_back(frames(2));
    first.push_back(expectActive(kCard + "MusicON/Tick", true));
    // Music off: silent at once, the tick moves.
    first.push_back(tap(kCard + "MusicOFF"));
    first.push_back(expectField(kSoundtrack, "AudioSource", "volume", 0));
    first.push_back(expectActive(kCard + "MusicOFF/Tick", true));
    first.push_back(expectActive(kCard + "MusicON/Tick", false));
    // Sound off: the run's effects fall silent on the next frame; the music is not theirs.
    first.push_back(tap(kCard + "SoundOFF"));
    first.push_back(frames(1));
    first.push_back(expectField("VX_GamePlayHandler/Winlose", "AudioSource", "mute", true));
    first.push_back(expectField(kSoundtrack, "AudioSource", "mute", false));
    first.push_back(tap(kCard + "SteeringBUTTONS"));
    first.push_back(get("Music"));
    first.push_back(get("Sound"));
    first.push_back(get("ControllerType"));
    const auto a = scenario::runGame(first, dir);
    expectAllAnswered(a, first.size());
    const size_t n = first.size();
    EXPECT_EQ(a.line(int(n) - 2)["value"], 0);
    EXPECT_EQ(a.line(int(n) - 1)["value"], 0);
    EXPECT_EQ(a.line(int(n))["value"], 0);

    // The next start of the game: the run opens with the music silent and the effects muted,
    // and the panel shows what was chosen.
    std::vector<json> second = intoARun(false);
    second.push_back(expectField(kSoundtrack, "AudioSource", "volume", 0));
    second.push_back(expectField("VX_GamePlayHandler/Winlose", "AudioSource", "mute", true));
    second.push_back(tap("GameplayCanvas/PauseButton"));
    second.push_back(frames(2));
    second.push_back(tap("PauseCanvas/PausedButtons/SettingsButton"));
    second.push_back(frames(2));
    for (const char* tick : {"MusicOFF", "SoundOFF", "SteeringBUTTONS"})
        second.push_back(expectActive(kCard + tick + "/Tick", true));
    second.push_back(tap(kCard + "MusicON"));
    second.push_back(expectField(kSoundtrack, "AudioSource", "volume", 1));
    const auto b = scenario::runGame(second, dir);
    expectAllAnswered(b, second.size());
}

} // namespace
