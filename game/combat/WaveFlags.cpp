#include "game/combat/WaveFlags.h"

// Until the director is in the game no wave ever sends a pair or an aircraft.
namespace WaveFlags {
bool doublecarscheck() { return false; }
bool Jahazandheli() { return false; }
bool killjahaz() { return false; }
bool Killheli() { return false; }
} // namespace WaveFlags
