#pragma once
// Moved to engine/render (the renderer and the UI both use it); include that instead.
#include "engine/render/Texture2D.h"
