#pragma once
// The game's debug log: one line per call, kept in memory for the automation `log` command and
// tests, and echoed to stderr when the app asks for it.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

void log(std::string_view text);

namespace logging {
// Lines written since the last take; clears them.
std::vector<std::string> take();
// Every line still held (not cleared), for tests that only peek.
const std::vector<std::string>& lines();
bool contains(std::string_view fragment);
void clear();
void setEcho(bool toStderr);
} // namespace logging

} // namespace engine
