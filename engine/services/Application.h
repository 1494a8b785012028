#pragma once
// The application service: frame-rate target, screen sleep, links, quit and background. The game
// asks; the app (window or headless loop) reads the requests and acts on them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application {
public:
    // Sleep timeout values: the screen never dims, or follows the phone's own setting.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    // -1 means the platform's default rate.
    static void setTargetFrameRate(int fps);
    static int targetFrameRate();

    static void setSleepTimeout(int timeout);
    static int sleepTimeout();

    // Opens a web page (https) or a store page (market://, itms-apps://, itms-appss://). Anything
    // else is refused with a log line and false. Opened links go to the platform's opener; without
    // one they are only logged.
    static bool openURL(std::string_view url);
    static bool isOpenableLink(std::string_view url);
    static void setLinkOpener(std::function<void(const std::string&)> opener);
    // Every link handed on during this run, oldest first.
    static const std::vector<std::string>& openedLinks();

    // Asks the app to end after the current frame.
    static void quit();
    static bool quitRequested();

    // Sends the app to the background; it keeps running. The platform may hook the real call.
    static void moveToBackground();
    static bool inBackground();
    static void setInBackground(bool on); // the platform reports the app coming back
    static void setBackgroundHandler(std::function<void()> handler);

    // Back to the state of a fresh start (tests and the app's own start-up).
    static void reset();
};

} // namespace engine
