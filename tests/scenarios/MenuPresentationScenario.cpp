// The menu's daily reward and one-time hints on the real game, across a restart.
#include "GameRunner.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

json frames(int n) { return {{"cmd", "frames"}, {"n", n}}; }
json seconds(double s) { return {{"cmd", "seconds"}, {"s", s}}; }
json tap(const std::string& path) { return {{"cmd", "tap"}, {"object", path}}; }
json get(const char* key) { return {{"cmd", "get"}, {"key", key}}; }
json expectActive(const std::string& path, bool active) {
    return {{"cmd", "expect"}, {"object", path}, {"active", active}};
}
json expectField(const std::string& path, const char* type, const char* field, json value) {
    return {{"cmd", "expect"}, {"object", path}, {"component", type}, {"field", field}, {"equals", value}};
}

const std::string kDaily = "CashBar/DailyRewardButton";
const std::string kMainHint = "MenuCanvas/MainPanel/MainMenuTutorial";

struct Script {
    std::vector<json> lines;
    int add(json c) {
        lines.push_back(std::move(c));
        return int(lines.size());
    }
};

void expectAllAnswered(const scenario::Run& run, size_t lines) {
    EXPECT_EQ(run.status, 0) << run.output.substr(0, 4000);
    ASSERT_EQ(run.answers.size(), lines);
    for (const auto& a : run.answers)
        EXPECT_TRUE(a.value("ok", false)) << a.dump();
}

TEST(MenuPresentation, TheDailyRewardPaysOncePerVideoAndTheHintsAndTheClaimOutliveARestart) {
    TempDir data;
    const std::string dir = (data.path() / "data").string();

    Script first;
    first.add(seconds(3)); // the ad networks start and load their first video
    first.add(tap("PrivacyPolicyPanel/Box/AcceptButton"));
    first.add(frames(2));
    // A fresh player sees the hint until GOT IT.
    first.add(expectActive(kMainHint, true));
    first.add(frames(30));
    first.add(expectActive(kMainHint, true));
    first.add(tap(kMainHint + "/GotIt"));
    first.add(frames(1));
    first.add(expectActive(kMainHint, false));
    // The daily reward: never claimed, so open; one video, one payment.
    first.add(expectField(kDaily, "Button", "interactable", true));
    const int before = first.add(get("Currency"));
    first.add(tap(kDaily));
    first.add(seconds(20)); // the video plays to its end
    first.add(frames(3));
    first.add(expectActive("DailyRewardPanel", true));
    const int after = first.add(get("Currency"));
    first.add(frames(90));
    const int later = first.add(get("Currency"));
    // Claimed: the button waits for tomorrow.
    first.add(seconds(1.2));
    first.add(expectField(kDaily, "Button", "interactable", false));
    const int stored = first.add(get("lastSavedDate2"));
    const auto a = scenario::runGame(first.lines, dir);
    expectAllAnswered(a, first.lines.size());
    const int cash = a.line(before)["value"].get<int>();
    EXPECT_EQ(a.line(after)["value"].get<int>(), cash + 3000);
    EXPECT_EQ(a.line(later)["value"].get<int>(), cash + 3000);
    ASSERT_TRUE(a.line(stored)["value"].is_string());
    EXPECT_EQ(a.line(stored)["value"].get<std::string>().front(), '-');

    // The next start: the hint stays closed, the claim is remembered, the button still waits.
    Script second;
    second.add(frames(3));
    second.add(expectActive(kMainHint, false));
    second.add(seconds(1.2));
    second.add(expectField(kDaily, "Button", "interactable", false));
    const int again = second.add(get("lastSavedDate2"));
    const auto b = scenario::runGame(second.lines, dir);
    expectAllAnswered(b, second.lines.size());
    EXPECT_EQ(b.line(again)["value"], a.line(stored)["value"]);
}

} // namespace
