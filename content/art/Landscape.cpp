/*
 * Adds roadside scenery, from crops and farm buildings to desert rocks and street furniture, as
 * coloured solids. Functions that take a MeshBuilder append to the caller's mesh around the point
 * `at`, so many pieces can end up in one mesh; the overpass and the beacon lamp fill a builder of
 * their own and return a finished mesh. Where a seed is taken it varies shade, shape or placement,
 * and the same seed repeats the same piece. Builder colours stay in force until replaced, so each
 * piece sets its own before drawing.
 */
#include "content/art/Landscape.h"

#include "content/art/ArtKit.h"

#include <cmath>

namespace content::art {

namespace {
const Color kSoil{0.45f, 0.33f, 0.22f, 1.f};
const Color kWood{0.5f, 0.36f, 0.22f, 1.f};
const Color kBarnRed{0.62f, 0.14f, 0.1f, 1.f};
const Color kRoofGrey{0.3f, 0.3f, 0.33f, 1.f};
const Color kWhiteWall{0.9f, 0.88f, 0.82f, 1.f};
} // namespace

// The point `at` is the centre of the field on the ground; size.x is its width and size.y its
// length along z.
void field(MeshBuilder& b, Vector3 at, Vector2 size, Color crop, unsigned seed) {
    Scatter r(seed);
    b.color(kSoil).box(at + Vector3(0, 0.03f, 0), {size.x, 0.06f, size.y});
    // About one row per 2.5 of width: a field 10 wide gets four, at -3.75, -1.25, 1.25 and 3.75
    // from its centre. Narrow fields still get two, set closer together.
    const int rows = std::max(2, int(size.x / 2.5f));
    const Color c = pal::shade(crop, r.range(0.9f, 1.1f));
    for (int i = 0; i < rows; ++i) {
        const float x = at.x - size.x * 0.5f + (float(i) + 0.5f) * size.x / float(rows);
        // Rows are 1 shorter than the soil, which leaves a bare strip of 0.5 at each end.
        b.color(pal::shade(c, i % 2 ? 1.f : 0.92f)).box({x, at.y + 0.3f, at.z}, {1.4f, 0.5f, size.y - 1.f});
    }
}

// Runs from `at` toward +z. A post stands every 5 starting at the first end, so a length of 12 has
// posts at 0, 5 and 10 and its rails run 2 past the last one; only a multiple of 5 ends on a post.
void fence(MeshBuilder& b, Vector3 at, float length) {
    b.color(kWood);
    for (float z = 0; z <= length; z += 5.f)
        b.box(at + Vector3(0, 0.6f, z), {0.15f, 1.2f, 0.15f});
    for (float y : {0.5f, 1.0f})
        b.box(at + Vector3(0, y, length * 0.5f), {0.06f, 0.12f, length});
}

// Door, windows and barn door are on the -x walls, so the farm suits a place on the +x side of a
// road. The seed slides only the house along z; barn, silo and bales keep fixed offsets from `at`.
void farm(MeshBuilder& b, Vector3 at, unsigned seed) {
    Scatter r(seed);
    // The house: white walls, a grey pitched roof, a door and windows toward the road.
    const Vector3 house = at + Vector3(0, 0, r.range(-4.f, 4.f));
    b.color(kWhiteWall).box(house + Vector3(0, 2.f, 0), {8, 4, 10});
    // A wedge is full height at its -z end: two of them back to back make the ridge.
    b.color(kRoofGrey).wedge(house + Vector3(0, 5.1f, 2.5f), {8.6f, 2.2f, 5.4f});
    // The half turn puts this wedge's high end at the ridge too. Each half is 5.4 long and centred
    // 2.5 out, so they overlap by 0.4 in the middle and hang 0.2 over the end walls.
    b.color(kRoofGrey).wedge(house + Vector3(0, 5.1f, -2.5f), {8.6f, 2.2f, 5.4f},
                             Quaternion::euler(0, 180, 0));
    b.color(kWood).box(house + Vector3(-4.02f, 1.1f, 0), {0.06f, 2.2f, 1.2f});
    b.color(pal::windowDark);
    for (float z : {-3.f, 3.f})
        b.box(house + Vector3(-4.02f, 2.4f, z), {0.06f, 1.2f, 1.4f});
    b.color(pal::shade(pal::concrete, 0.7f)).box(house + Vector3(1.5f, 6.f, 2.f), {0.8f, 1.6f, 0.8f});
    // The barn: red planks, a white-trimmed door, a dark roof.
    const Vector3 barn = at + Vector3(6, 0, 18);
    b.color(kBarnRed).box(barn + Vector3(0, 3.f, 0), {10, 6, 14});
    b.color(pal::shade(kBarnRed, 0.6f)).wedge(barn + Vector3(0, 7.2f, 3.5f), {10.6f, 2.6f, 7.6f});
    b.color(pal::shade(kBarnRed, 0.6f))
        .wedge(barn + Vector3(0, 7.2f, -3.5f), {10.6f, 2.6f, 7.6f}, Quaternion::euler(0, 180, 0));
    b.color(kWhiteWall).box(barn + Vector3(-5.03f, 2.2f, 0), {0.06f, 4.4f, 4.4f});
    // The red panel is 0.4 smaller than the white one and sits 0.03 further out, so white shows
    // around it as the trim.
    b.color(kBarnRed).box(barn + Vector3(-5.06f, 2.1f, 0), {0.06f, 4.f, 4.f});
    // The silo with its dome.
    const Vector3 silo = barn + Vector3(4, 0, 11);
    // The wall stands from the ground to 12, where the cone begins; the cone is 0.1 wider and
    // forms a small eave.
    b.color(pal::steel).cylinder(silo + Vector3(0, 6, 0), {0, 1, 0}, 2.2f, 12, 12, true);
    b.color(pal::shade(pal::steel, 0.8f)).cone(silo + Vector3(0, 12, 0), silo + Vector3(0, 14, 0), 2.3f, 12);
    // Hay bales in the yard.
    b.color(Color(0.85f, 0.72f, 0.35f, 1.f));
    for (int i = 0; i < 3; ++i)
        b.cylinder(at + Vector3(-3.f + 2.f * float(i), 0.7f, -12.f), {1, 0, 0}, 0.7f, 1.4f, 8, true);
}

void hill(MeshBuilder& b, Vector3 at, Vector3 size, Color grass, unsigned seed) {
    b.color(grass).rock(at + Vector3(0, size.y * 0.35f, 0), size, seed);
    // A second lump at 0.6 of the size, shifted to one side and given another seed, breaks up the
    // outline of the first.
    b.color(pal::shade(grass, 1.08f))
        .rock(at + Vector3(size.x * 0.2f, size.y * 0.2f, size.z * 0.25f), size * 0.6f, seed + 3);
}

void dune(MeshBuilder& b, Vector3 at, Vector3 size, unsigned seed) {
    Scatter r(seed);
    const Color sand = pal::shade(pal::sand, r.range(0.92f, 1.05f));
    // Each wedge takes half the depth and has its high end at the centre, so the two meet in a
    // crest at `at`. The darker back half keeps that crest visible.
    b.color(sand).wedge(at + Vector3(0, size.y * 0.5f, size.z * 0.25f), {size.x, size.y, size.z * 0.5f});
    b.color(pal::shade(sand, 0.85f))
        .wedge(at + Vector3(0, size.y * 0.5f, -size.z * 0.25f), {size.x, size.y, size.z * 0.5f},
               Quaternion::euler(0, 180, 0));
}

void mesa(MeshBuilder& b, Vector3 at, float width, float height, unsigned seed) {
    Scatter r(seed);
    const Color bands[] = {pal::sandRock, pal::shade(pal::sandRock, 0.85f), Color(0.76f, 0.45f, 0.3f, 1.f)};
    const int layers = 4;
    // Four equal layers are stacked, each about 8 percent of the full width narrower than the one
    // below before the random change. With height 12 they start at 0, 3, 6 and 9, and the fourth
    // uses the first colour again. Every layer draws its width and then its depth, so an extra
    // draw in between would reshape all that follow.
    for (int i = 0; i < layers; ++i) {
        const float y = height * float(i) / float(layers), h = height / float(layers);
        const float w = width * (1.f - 0.08f * float(i)) * r.range(0.95f, 1.05f);
        b.color(bands[i % 3])
            .taperedBox(at + Vector3(0, y + h * 0.5f, 0), {w, h, w * r.range(0.6f, 0.9f)},
                        {w * 0.04f, w * 0.04f});
    }
    // A loose boulder at the foot of the +x side.
    b.color(pal::shade(pal::sandRock, 0.75f))
        .rock(at + Vector3(width * 0.55f, height * 0.12f, 0), {width * 0.3f, height * 0.25f, width * 0.3f},
              seed + 1);
}

void bush(MeshBuilder& b, Vector3 at, float size, Color leaf, unsigned seed) {
    b.color(leaf).rock(at + Vector3(0, size * 0.35f, 0), {size, size * 0.75f, size}, seed);
}

void telegraphPole(MeshBuilder& b, Vector3 at) {
    b.color(kWood).cylinder(at + Vector3(0, 4.5f, 0), {0, 1, 0}, 0.14f, 9.f, 6);
    b.color(kWood).box(at + Vector3(0, 8.4f, 0), {2.2f, 0.15f, 0.15f});
    b.color(pal::glass);
    // The insulators start at 8.475, exactly the top of the crossbar, so move both together.
    for (float x : {-0.9f, 0.9f})
        b.box(at + Vector3(x, 8.55f, 0), {0.1f, 0.15f, 0.1f});
}

// The point `at` is the near end of the kerb line, and the paving runs from there toward +z. Pass
// -1 or 1 for side: with width 3 and side -1 the slab is centred at x -1.5 and lies wholly to the
// left of the line.
void sidewalk(MeshBuilder& b, Vector3 at, float width, float length, float side) {
    b.color(pal::shade(pal::concrete, 0.95f))
        .box(at + Vector3(side * width * 0.5f, 0.12f, length * 0.5f), {width, 0.24f, length});
    b.color(pal::shade(pal::concrete, 0.75f))
        .box(at + Vector3(0, 0.14f, length * 0.5f), {0.3f, 0.28f, length});
    // Paving joints.
    b.color(pal::shade(pal::concrete, 0.82f));
    // Joints lie at 2, 6, 10 and so on, strictly before the end. They rise from 0.24 to 0.25, a
    // hair above the slab, so they stay visible without reaching the kerb's 0.28.
    for (float z = 2.f; z < length; z += 4.f)
        b.box(at + Vector3(side * width * 0.5f, 0.245f, z), {width, 0.01f, 0.08f});
}

void billboard(MeshBuilder& b, Vector3 at, Color poster) {
    b.color(pal::shade(pal::steel, 0.6f));
    for (float x : {-3.f, 3.f})
        b.box(at + Vector3(x, 3.f, 0), {0.3f, 6.f, 0.3f});
    b.color(pal::trim).box(at + Vector3(0, 7.5f, 0.05f), {9.f, 4.f, 0.25f});
    // The board faces -z. Each layer from here on sits a little further that way than the one
    // before, or the frame would hide it.
    b.color(poster).box(at + Vector3(0, 7.5f, -0.1f), {8.4f, 3.4f, 0.08f});
    b.color(Color::white()).box(at + Vector3(-1.5f, 8.1f, -0.16f), {4.f, 0.7f, 0.04f});
    b.color(pal::windowLit).box(at + Vector3(2.2f, 6.8f, -0.16f), {2.4f, 1.4f, 0.04f});
}

engine::MeshPtr overpass(float span, float clearance, bool endsAtSea) {
    MeshBuilder b;
    // Piers stand at x -11 and 11 whatever the span, so the span has to exceed 2 * 11.8 = 23.6 for
    // the deck to cover them.
    const float deck = 1.4f, width = 12.f, pierX = 11.f, pier = 1.6f;
    // By the sea the deck stops over its -x pier, which rises to the deck as a stair tower.
    const float from = endsAtSea ? -(pierX + pier * 0.5f) : -span * 0.5f, to = span * 0.5f;
    // With a span of 40 the land version runs from -20 to 20. By the sea it starts at -11.8, which
    // gives a middle of 4.1 and a run of 31.8.
    const float mid = (from + to) * 0.5f, run = to - from;
    b.color(pal::concrete).box({mid, clearance + deck * 0.5f, 0}, {run, deck, width});
    // This darker underside reaches 0.2 below `clearance`.
    b.color(pal::shade(pal::concrete, 0.8f)).box({mid, clearance - 0.1f, 0}, {run, 0.2f, width - 1.f});
    // Parapets with a painted stripe toward the road.
    for (float side : {-1.f, 1.f}) {
        b.color(pal::shade(pal::concrete, 0.9f))
            .box({mid, clearance + deck + 0.5f, side * (width * 0.5f - 0.2f)}, {run, 1.f, 0.4f});
        b.color(pal::edgeMark)
            .box({mid, clearance + 0.4f, side * (width * 0.5f + 0.01f)}, {run, 0.3f, 0.02f});
    }
    // Piers and their footings just beyond the road's edges.
    for (float side : {-1.f, 1.f}) {
        const float x = side * pierX;
        // The tower ends level with the top of the parapets, 1 above the deck surface.
        const float high = endsAtSea && side < 0 ? clearance + deck + 1.f : clearance;
        b.color(pal::shade(pal::concrete, 0.85f)).box({x, high * 0.5f, 0}, {pier, high, 8.f});
        b.color(pal::shade(pal::concrete, 0.7f)).box({x, 0.4f, 0}, {2.4f, 0.8f, 9.f});
    }
    // Ramps down to the ground on both sides (on the land side only by the sea).
    for (float side : {-1.f, 1.f}) {
        if (endsAtSea && side < 0) continue;
        // The ramp is as high as the deck's top and 40 long, and its centre lies 20 past the
        // deck's end, so it begins exactly there. The quarter turn lays it along x with its high
        // end against the deck, which is why its sign follows the side.
        b.color(pal::concrete)
            .wedge({side * (span * 0.5f + 20.f), clearance * 0.5f + deck * 0.5f, 0},
                   {width, clearance + deck, 40.f}, Quaternion::euler(0, side * 90.f, 0));
    }
    return b.share(endsAtSea ? "OverpassBySea" : "Overpass");
}

engine::MeshPtr beaconLamp(Color glow) {
    MeshBuilder b;
    b.color(pal::trim).box({0, 0, 0}, {0.5f, 0.12f, 0.3f});
    // The glowing part overlaps the base by 0.01, so no gap shows between them.
    b.color(glow).box({0, 0.16f, 0}, {0.42f, 0.22f, 0.26f});
    return b.share("BeaconLamp");
}

} // namespace content::art
