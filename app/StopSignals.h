#pragma once
// SIGINT and SIGTERM ask the game to stop after the current frame. A frame still running
// `graceSeconds` after the signal is stuck: the game writes one line on standard error and ends at
// once with status 128 + the signal (saved state is written at every change, so nothing is lost).
namespace app {

inline constexpr unsigned kStopGraceSeconds = 10;

void installStopSignals(unsigned graceSeconds = kStopGraceSeconds);
bool stopRequested();
void requestStop();
void clearStopRequest();

} // namespace app
