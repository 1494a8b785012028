#pragma once
// The wave director's flags that the weapons read: whether a pair of cars is on the road, whether
// the level has a ship-and-helicopter line, and which of those has come in this run.
namespace WaveFlags {
bool doublecarscheck();
bool Jahazandheli();
bool killjahaz();
bool Killheli();
} // namespace WaveFlags
