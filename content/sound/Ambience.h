#pragma once
// The background sounds of the environment themes, synthesised on first use; all loop.
#include "engine/audio/AudioClip.h"

namespace content::sound {

engine::AudioClipPtr countryAmbience(); // wind over fields, birdsong
engine::AudioClipPtr jungleAmbience();  // insects and calls
engine::AudioClipPtr desertAmbience();  // dry gusts
engine::AudioClipPtr cityAmbience();    // distant traffic hum and horns
engine::AudioClipPtr calmWind();        // the first level's soft background
engine::AudioClipPtr roadRumble();      // a low road rumble, the other background

} // namespace content::sound
