/*
 * Opaque colour constants with channels from 0 to 1, which the mesh functions pass to their
 * builder before adding shapes. The shade helper multiplies red, green and blue by one factor and
 * keeps alpha. It does not clamp, so a factor above 1 can carry a channel past 1: concrete at 1.5
 * gets a red of 1.08.
 */
#pragma once
// The game's few flat colours, so every piece of the art kit belongs to one picture.
#include "engine/math/Color.h"

namespace content::art::palette {

using engine::Color;
inline constexpr Color asphalt{0.21f, 0.22f, 0.24f, 1.f};
inline constexpr Color shoulder{0.33f, 0.33f, 0.34f, 1.f};
inline constexpr Color laneMark{0.95f, 0.95f, 0.9f, 1.f};
inline constexpr Color edgeMark{0.98f, 0.8f, 0.15f, 1.f};
inline constexpr Color concrete{0.72f, 0.71f, 0.68f, 1.f};
inline constexpr Color steel{0.72f, 0.74f, 0.77f, 1.f};
inline constexpr Color rubber{0.07f, 0.07f, 0.08f, 1.f};
inline constexpr Color hub{0.62f, 0.63f, 0.66f, 1.f};
inline constexpr Color glass{0.16f, 0.24f, 0.32f, 1.f};
inline constexpr Color headlight{1.f, 0.97f, 0.8f, 1.f};
inline constexpr Color taillight{0.9f, 0.08f, 0.06f, 1.f};
inline constexpr Color trim{0.12f, 0.12f, 0.13f, 1.f};
inline constexpr Color skin{0.86f, 0.66f, 0.5f, 1.f};
inline constexpr Color bark{0.42f, 0.28f, 0.17f, 1.f};
// The trees blend between this and leafDark by a seeded draw, so changing either one moves the
// whole range of foliage greens.
inline constexpr Color leaf{0.24f, 0.52f, 0.2f, 1.f};
inline constexpr Color leafDark{0.16f, 0.4f, 0.17f, 1.f};
inline constexpr Color palmLeaf{0.3f, 0.6f, 0.22f, 1.f};
inline constexpr Color cactus{0.33f, 0.55f, 0.3f, 1.f};
inline constexpr Color sandRock{0.7f, 0.55f, 0.4f, 1.f};
inline constexpr Color greyRock{0.5f, 0.5f, 0.52f, 1.f};
// RoadLook repeats these numbers as its default verge, so a change here does not reach the road's
// grass.
inline constexpr Color grass{0.36f, 0.58f, 0.25f, 1.f};
inline constexpr Color sand{0.86f, 0.74f, 0.52f, 1.f};
inline constexpr Color windowLit{0.98f, 0.86f, 0.5f, 1.f};
inline constexpr Color windowDark{0.2f, 0.3f, 0.42f, 1.f};
inline constexpr Color hullGrey{0.45f, 0.48f, 0.52f, 1.f};
inline constexpr Color military{0.3f, 0.36f, 0.26f, 1.f};

// A darker or lighter shade of a colour, for trims and panels.
constexpr Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

} // namespace content::art::palette
