#pragma once
// The game's sounds, made on first use and shared afterwards; their samples are synthesised only
// when something first listens (never in a run without a sound device). Effects play once; the engine
// hum, boost flame, burn and the two music tracks loop seamlessly.
#include "engine/audio/AudioClip.h"

namespace content::sound {

engine::AudioClipPtr machineGunShot();
engine::AudioClipPtr missileLaunch();
engine::AudioClipPtr explosion();
engine::AudioClipPtr hit();
engine::AudioClipPtr engineHum();  // loop; pitch it with the car's speed (EngineHum does)
engine::AudioClipPtr boostFlame(); // loop
engine::AudioClipPtr burn();       // loop
engine::AudioClipPtr buttonClick();
engine::AudioClipPtr winJingle();
engine::AudioClipPtr loseJingle();
inline constexpr int kTauntCount = 3;
// An enemy driver's jeer; `which` wraps around the taunts there are.
engine::AudioClipPtr taunt(int which);
engine::AudioClipPtr menuMusic();     // loop
engine::AudioClipPtr gameplayMusic(); // loop

} // namespace content::sound
