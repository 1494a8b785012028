#pragma once
// The speedometer's pictures, drawn in code: a round dial with its ticks and red zone, and a
// needle pointing right from its pivot at the left edge.
#include "engine/render/Texture2D.h"

namespace content::art {

engine::TexturePtr speedoDial(int size);
engine::TexturePtr speedoNeedle(int length, int width);

} // namespace content::art
