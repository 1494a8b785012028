/*
 * Stores what the game asks of its platform in one function-local static, for the app to read
 * back. Most calls just set or read a field; opening a link and moving to the background also call
 * a hook if one is installed. Links pass a scheme and character check before they are recorded,
 * logged and handed on.
 */
#include "engine/services/Application.h"

#include "engine/core/Log.h"

#include <cctype>

namespace engine {
namespace {
struct AppState {
    int targetFrameRate = -1;
    int sleepTimeout = Application::kSystemSetting;
    std::function<void(const std::string&)> opener;
    std::vector<std::string> opened;
    bool quit = false;
    bool background = false;
    std::function<void()> backgroundHandler;
};
AppState& state() {
    static AppState s;
    return s;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// A link ends up in a log line: control characters would let a bad link forge further lines.
std::string printable(std::string_view text) {
    // A line feed (0x0a) comes out as the four characters \x0a: the high half gives '0', the low
    // half 10 gives 'a'. Bytes from 0x80 up pass unchanged, which leaves UTF-8 text readable.
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}
} // namespace

void Application::setTargetFrameRate(int fps) { state().targetFrameRate = fps; }
int Application::targetFrameRate() { return state().targetFrameRate; }
void Application::setSleepTimeout(int timeout) { state().sleepTimeout = timeout; }
int Application::sleepTimeout() { return state().sleepTimeout; }

bool Application::isOpenableLink(std::string_view url) {
    static constexpr std::string_view schemes[] = {"https://", "market://", "itms-apps://", "itms-appss://"};
    for (char c : url) {
        // Unsigned, because a plain char may be negative for bytes from 0x80 up and would then
        // count as a control character.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false; // no spaces or control characters in a link
    }
    for (auto s : schemes)
        if (startsWithNoCase(url, s) && url.size() > s.size()) return true;
    return false;
}

bool Application::openURL(std::string_view url) {
    if (!isOpenableLink(url)) {
        log("Refused to open link: " + printable(url));
        return false;
    }
    auto& s = state();
    s.opened.emplace_back(url);
    // The link can be logged as it is: the check above has already turned away control characters.
    log("Open link: " + std::string(url));
    // Recorded before the opener runs, so openedLinks() already includes this link if the opener
    // asks. True means accepted, with or without an opener.
    if (s.opener) s.opener(std::string(url));
    return true;
}

void Application::setLinkOpener(std::function<void(const std::string&)> opener) {
    state().opener = std::move(opener);
}
const std::vector<std::string>& Application::openedLinks() { return state().opened; }

void Application::quit() {
    // Repeated requests log one line; the flag then holds until reset().
    if (!state().quit) log("Application quit requested");
    state().quit = true;
}
bool Application::quitRequested() { return state().quit; }

void Application::moveToBackground() {
    auto& s = state();
    s.background = true;
    log("Application moved to the background");
    // The flag is set first, so the handler already sees inBackground() as true. setInBackground()
    // changes the flag without calling it.
    if (s.backgroundHandler) s.backgroundHandler();
}
bool Application::inBackground() { return state().background; }
void Application::setInBackground(bool on) { state().background = on; }
void Application::setBackgroundHandler(std::function<void()> handler) {
    state().backgroundHandler = std::move(handler);
}

// The link opener and the background handler stay installed.
void Application::reset() {
    auto& s = state();
    s.targetFrameRate = -1;
    s.sleepTimeout = kSystemSetting;
    s.opened.clear();
    s.quit = false;
    s.background = false;
}

} // namespace engine
