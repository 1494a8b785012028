/*
 * Checks which links Application agrees to open and that it remembers the requests made of it.
 * Link opening and moving to the background go through handlers that the tests replace, so the
 * tests can record the calls. Application keeps this state statically, so handlers that capture a
 * test's local variables are removed before the test returns.
 */
#include "engine/services/Application.h"

#include "engine/core/Log.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

using engine::Application;

struct LinkCase {
    const char* url;
    bool opens;
};
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << (c.opens ? "opens " : "refuses ");
    testing_support::printCaseName(*c.url ? c.url : "empty link", os);
}

class ApplicationLinks : public ::testing::TestWithParam<LinkCase> {
protected:
    void SetUp() override {
        Application::reset();
        engine::logging::clear();
    }
};

// A refused link must leave three traces: false as the result, no call to the opener and a log
// line. An accepted one reaches the opener exactly once.
TEST_P(ApplicationLinks, OpensOnlyWebAndStoreLinks) {
    const auto& c = GetParam();
    std::vector<std::string> handed;
    Application::setLinkOpener([&](const std::string& u) { handed.push_back(u); });
    EXPECT_EQ(Application::openURL(c.url), c.opens);
    EXPECT_EQ(handed.size(), c.opens ? 1u : 0u);
    EXPECT_EQ(engine::logging::contains("Refused to open link"), !c.opens);
    // The opener refers to the local vector, so it must not stay installed after this test.
    Application::setLinkOpener(nullptr);
}

// The upper-case scheme shows that letter case does not matter. A scheme with nothing after it, a
// space or a newline is refused even when the link starts with https.
INSTANTIATE_TEST_SUITE_P(
    Links, ApplicationLinks,
    ::testing::Values(LinkCase{"https://example.com/privacy", true}, LinkCase{"HTTPS://example.com", true},
                      LinkCase{"market://details?id=com.example.game", true},
                      LinkCase{"itms-apps://itunes.apple.com/app/id1", true},
                      LinkCase{"http://example.com", false}, LinkCase{"file:///etc/passwd", false},
                      LinkCase{"javascript:alert(1)", false}, LinkCase{"https://", false},
                      LinkCase{"", false}, LinkCase{"https://example.com/a b", false},
                      LinkCase{"https://example.com/\nforged line", false}));

TEST(Application, RefusedLinkIsLoggedOnOneLineWithControlCharactersEscaped) {
    engine::logging::clear();
    EXPECT_FALSE(Application::openURL("ftp://x\ny"));
    const auto lines = engine::logging::take();
    ASSERT_EQ(lines.size(), 1u);
    // The newline, byte 0x0a, becomes the four visible characters \x0a, followed by the y of the
    // link. The entry thus stays on one line.
    EXPECT_EQ(lines[0], "Refused to open link: ftp://x\\x0ay");
}

TEST(Application, KeepsFrameRateSleepQuitAndBackgroundRequests) {
    Application::reset();
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_FALSE(Application::quitRequested());
    Application::setTargetFrameRate(150);
    Application::setSleepTimeout(Application::kNeverSleep);
    int backgroundCalls = 0;
    Application::setBackgroundHandler([&] { ++backgroundCalls; });
    Application::moveToBackground();
    Application::quit();
    EXPECT_EQ(Application::targetFrameRate(), 150);
    // kNeverSleep has the value -1, the same number that targetFrameRate() returns when nothing
    // was set.
    EXPECT_EQ(Application::sleepTimeout(), -1);
    EXPECT_TRUE(Application::inBackground());
    EXPECT_EQ(backgroundCalls, 1);
    EXPECT_TRUE(Application::quitRequested());
    Application::setBackgroundHandler(nullptr);
    Application::reset();
    EXPECT_FALSE(Application::quitRequested());
}

} // namespace
