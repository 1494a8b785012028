#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
// Bounded so a long run that never reads its log (a player's, or a headless one) stays flat: each
// level load writes a few dozen lines.
constexpr size_t kMaxHeld = 2000;
std::vector<std::string> held;
bool echo = false;
} // namespace

void log(std::string_view text) {
    if (held.size() >= kMaxHeld) held.erase(held.begin(), held.begin() + kMaxHeld / 2);
    held.emplace_back(text);
    if (echo) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
}

namespace logging {
std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(held);
    return out;
}
const std::vector<std::string>& lines() { return held; }
bool contains(std::string_view fragment) {
    for (const auto& l : held)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}
void clear() { held.clear(); }
void setEcho(bool toStderr) { echo = toStderr; }
} // namespace logging

} // namespace engine
