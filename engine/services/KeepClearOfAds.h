#pragma once
// Marks a UI element the player must always be able to read (health, cash): a banner the house ads
// place at a corner slides along the screen's edge until it covers none of the marked elements
// that are on screen.
#include "engine/core/Component.h"

namespace engine {

class KeepClearOfAds : public Behaviour {};

} // namespace engine
