#pragma once
// Draws the shown UI graphics (panels, buttons, filled images, texts) in the UI's draw order, then
// the immediate-mode GUI commands of the frame.
#include "engine/core/World.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/UiBatch.h"

#include <memory>
#include <unordered_map>

namespace engine::gl {

// UI pictures on the GPU, by the picture they were made from.
using PictureCache = std::unordered_map<const Texture2D*, std::pair<std::weak_ptr<const Texture2D>, GLuint>>;

// `sx`, `sy` scale screen pixels to the frame being drawn.
void drawUi(World& world, UiBatch& batch, const GlyphAtlas& atlas, GLuint atlasTexture,
            PictureCache& pictures, float sx, float sy);

// The outline of a radial fill: points where rays from `centre` leave the rect, from `startDeg`
// (counter-clockwise from +x) over `sweepDeg` (negative: clockwise), with the corners in between.
std::vector<Vector2> radialFillRim(Rect r, Vector2 centre, float startDeg, float sweepDeg);

} // namespace engine::gl
