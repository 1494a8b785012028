/*
 * Builds each road piece, barrier, plant, rock, building and drum from simple solids in a local
 * MeshBuilder, then hands the result over through share. The builder holds a current colour, so a
 * color call covers the shapes after it until the next one. Seeded pieces take their sizes and
 * shades from one Scatter in sequence, so adding, removing or reordering a draw changes what
 * follows it for the same seed.
 */
#include "content/art/Scenery.h"

#include "content/art/ArtKit.h"

#include <cmath>
#include <string>

namespace content::art {

engine::MeshPtr roadPiece(const RoadLook& look) {
    MeshBuilder b;
    const float road = look.laneWidth * float(look.lanes), half = road * 0.5f, mid = look.length * 0.5f;
    // Centred at -0.1 and 0.2 thick, the slab has its top exactly at y 0, the driving surface.
    b.color(pal::asphalt).box({0, -0.1f, mid}, {road, 0.2f, look.length});
    b.color(pal::shoulder);
    for (float side : {-1.f, 1.f})
        b.box({side * (half + look.shoulder * 0.5f), -0.1f, mid}, {look.shoulder, 0.2f, look.length});
    // The edge lines sit 0.2 inside the asphalt, and their tops at 0.015 keep them from sharing a
    // plane with the road.
    b.color(pal::edgeMark);
    for (float side : {-1.f, 1.f})
        b.box({side * (half - 0.2f), 0.005f, mid}, {0.15f, 0.02f, look.length});
    b.color(pal::laneMark);
    const float dash = 4.f, gap = 6.f;
    for (int lane = 1; lane < look.lanes; ++lane) {
        // Lane boundaries are centred on x 0: four lanes of 3.5 give -3.5, 0 and 3.5.
        const float x = (float(lane) - float(look.lanes) * 0.5f) * look.laneWidth;
        // Only an even lane count has a boundary in the middle. Three lanes give -1.75 and 1.75,
        // both dashed.
        if (look.lanes % 2 == 0 && lane == look.lanes / 2) {
            // Double solid line down the middle.
            for (float dx : {-0.15f, 0.15f})
                b.box({x + dx, 0.005f, mid}, {0.12f, 0.02f, look.length});
            continue;
        }
        // Only whole dashes are laid, and the 0.01 slack keeps one that ends right at the piece's
        // end. A length of 100 gets ten, starting at 0 to 90, so pieces whose length is a multiple
        // of 10 join without breaking the rhythm.
        for (float z = 0; z + dash <= look.length + 0.01f; z += dash + gap)
            b.box({x, 0.005f, z + dash * 0.5f}, {0.15f, 0.02f, dash});
    }
    // The verge's top is at -0.07, a little below the road, so the two surfaces don't flicker
    // against each other.
    b.color(look.verge);
    const float edge = half + look.shoulder;
    for (float side : {-1.f, 1.f})
        b.box({side * (edge + look.vergeWidth * 0.5f), -0.22f, mid}, {look.vergeWidth, 0.3f, look.length});
    return b.share("RoadPiece");
}

engine::MeshPtr guardRail(float length) {
    MeshBuilder b;
    b.color(pal::steel).box({0, 0.65f, length * 0.5f}, {0.08f, 0.32f, length});
    b.color(pal::shade(pal::steel, 0.8f)).box({0, 0.5f, length * 0.5f}, {0.1f, 0.04f, length});
    b.color(pal::shade(pal::steel, 0.6f));
    // Posts start 1 in from the end and repeat every 4, so a length of 10 has them at 1, 5 and 9.
    // They are offset towards +x, leaving the rail's -x face clear.
    for (float z = 1.f; z < length; z += 4.f)
        b.box({0.08f, 0.35f, z}, {0.12f, 0.7f, 0.12f});
    return b.share("GuardRail");
}

engine::MeshPtr concreteBarrier() {
    MeshBuilder b;
    // Unlike the road and rail, the block is centred on its origin, from z -2 to 2.
    b.color(pal::concrete).taperedBox({0, 0.2f, 0}, {0.8f, 0.4f, 4.f}, {0.15f, 0.f});
    b.color(pal::concrete).taperedBox({0, 0.6f, 0}, {0.5f, 0.4f, 4.f}, {0.1f, 0.f});
    b.color(Color(0.95f, 0.6f, 0.1f, 1.f)).box({0, 0.62f, 1.95f}, {0.42f, 0.25f, 0.02f});
    return b.share("ConcreteBarrier");
}

engine::MeshPtr pineTree(unsigned seed) {
    Scatter r(seed);
    MeshBuilder b;
    float h = r.range(5.f, 8.f), w = r.range(1.6f, 2.4f);
    b.color(pal::bark).cylinder({0, h * 0.15f, 0}, {0, 1, 0}, 0.22f, h * 0.3f, 6);
    Color c = lerp(pal::leaf, pal::leafDark, r.next());
    // Each cone starts 0.24h above the last but is 0.42h tall, so the tiers overlap. The top one
    // ends at 1.12h, making the tree taller than h.
    for (int i = 0; i < 3; ++i) {
        float y = h * (0.22f + 0.24f * float(i)), s = w * (1.f - 0.25f * float(i));
        b.color(pal::shade(c, 1.f + 0.08f * float(i))).cone({0, y, 0}, {0, y + h * 0.42f, 0}, s, 7);
    }
    return b.share("PineTree");
}

engine::MeshPtr leafyTree(unsigned seed) {
    Scatter r(seed);
    MeshBuilder b;
    float h = r.range(3.5f, 5.5f);
    b.color(pal::bark).cylinder({0, h * 0.3f, 0}, {0, 1, 0}, 0.25f, h * 0.6f, 6);
    Color c = lerp(pal::leaf, pal::leafDark, r.next());
    for (int i = 0; i < 4; ++i) {
        Vector3 at(r.range(-0.8f, 0.8f), h * r.range(0.75f, 1.05f), r.range(-0.8f, 0.8f));
        float s = r.range(1.6f, 2.4f);
        // Multiplying by 7 keeps the four clump seeds of neighbouring trees apart: seed 1 uses 7
        // to 10, seed 2 uses 14 to 17.
        b.color(pal::shade(c, r.range(0.9f, 1.15f))).rock(at, {s, s * 0.85f, s}, seed * 7u + unsigned(i));
    }
    return b.share("LeafyTree");
}

engine::MeshPtr palm(unsigned seed) {
    Scatter r(seed);
    MeshBuilder b;
    // A curved trunk of leaning segments, ringed like bark.
    float lean = r.range(6.f, 16.f), yaw = r.range(0.f, 360.f);
    Quaternion turn = Quaternion::euler(0, yaw, 0);
    Vector3 p(0, 0, 0);
    const int segments = 6;
    for (int i = 0; i < segments; ++i) {
        // The tilt grows evenly up to the full lean, so a lean of 12 bends the segments by 2, 4
        // and so on to 12 degrees.
        float tilt = lean * float(i + 1) / float(segments);
        // Tilting first and turning second keeps the whole trunk bending in one vertical plane.
        Vector3 dir = turn * (Quaternion::euler(tilt, 0, 0) * Vector3::up());
        Vector3 next = p + dir * 1.2f;
        // Segments are 1.22 long but advance 1.2, and the small overlap covers the joints where
        // the direction changes.
        b.color(pal::shade(pal::bark, i % 2 ? 1.1f : 0.95f))
            .cylinder((p + next) * 0.5f, dir, 0.2f - 0.015f * float(i), 1.22f, 6);
        // After the loop p is the crown, from which the fronds and the boxes below are placed.
        p = next;
    }
    // Fronds droop out from the crown.
    for (int i = 0; i < 7; ++i) {
        float a = float(i) * 360.f / 7.f + r.range(-10.f, 10.f);
        Quaternion q = Quaternion::euler(0, a, 0) * Quaternion::euler(r.range(15.f, 35.f), 0, 0);
        // Half the frond's 2.8 length, turned with it, so its inner end stays at the crown.
        Vector3 out = q * Vector3(0, 0, 1.4f);
        b.color(pal::shade(pal::palmLeaf, r.range(0.85f, 1.1f)))
            .taperedBox(p + out, {0.7f, 0.06f, 2.8f}, {0.25f, 0.3f}, 0.f, q);
    }
    b.color(Color(0.45f, 0.32f, 0.15f, 1.f));
    for (int i = 0; i < 3; ++i)
        b.box(p + Vector3(r.range(-0.25f, 0.25f), -0.2f, r.range(-0.25f, 0.25f)), {0.22f, 0.22f, 0.22f});
    return b.share("Palm");
}

engine::MeshPtr cactus(unsigned seed) {
    Scatter r(seed);
    MeshBuilder b;
    float h = r.range(2.2f, 3.8f);
    b.color(pal::cactus).cylinder({0, h * 0.5f, 0}, {0, 1, 0}, 0.3f, h, 8);
    b.color(pal::shade(pal::cactus, 1.1f)).cone({0, h, 0}, {0, h + 0.25f, 0}, 0.3f, 8);
    // A draw below 0.5 gives one arm, a higher one two. The second goes to -x, so they never share
    // a side.
    int arms = 1 + int(r.next() * 2.f);
    for (int i = 0; i < arms; ++i) {
        float side = i == 0 ? 1.f : -1.f, y = h * r.range(0.35f, 0.6f), up = r.range(0.6f, 1.1f);
        // The stub starts at x 0.15, inside the trunk's 0.3 radius, so no gap shows.
        b.color(pal::cactus).cylinder({side * 0.45f, y, 0}, {1, 0, 0}, 0.18f, 0.6f, 6);
        b.color(pal::cactus).cylinder({side * 0.72f, y + up * 0.5f, 0}, {0, 1, 0}, 0.18f, up + 0.1f, 6);
    }
    return b.share("Cactus");
}

engine::MeshPtr rock(unsigned seed, bool desert) {
    Scatter r(seed);
    MeshBuilder b;
    Color c = desert ? pal::sandRock : pal::greyRock;
    float s = r.range(1.f, 2.2f);
    // The centre is lower than half the height, which sinks the base into the ground.
    b.color(c).rock({0, s * 0.3f, 0}, {s * 1.4f, s, s * 1.2f}, seed);
    b.color(pal::shade(c, 0.85f))
        .rock({s * 0.6f, s * 0.15f, s * 0.3f}, {s * 0.7f, s * 0.5f, s * 0.6f}, seed + 1);
    return b.share("Rock");
}

engine::MeshPtr cityBlock(unsigned seed, int floors) {
    Scatter r(seed);
    MeshBuilder b;
    floors = std::max(1, floors);
    const float storey = 3.2f, w = r.range(10.f, 16.f), d = r.range(10.f, 16.f), h = storey * float(floors);
    const Color walls[] = {{0.78f, 0.72f, 0.62f, 1.f},
                           {0.6f, 0.64f, 0.7f, 1.f},
                           {0.72f, 0.5f, 0.42f, 1.f},
                           {0.85f, 0.84f, 0.8f, 1.f},
                           {0.45f, 0.5f, 0.55f, 1.f}};
    // Taken from the seed and not from a draw, so consecutive seeds step through all five wall
    // colours.
    Color wall = walls[seed % 5];
    b.color(wall).box({0, h * 0.5f, 0}, {w, h, d});
    b.color(pal::shade(wall, 0.8f)).box({0, h + 0.3f, 0}, {w + 0.4f, 0.6f, d + 0.4f}); // roof edge
    b.color(pal::shade(wall, 0.7f)).box({0, 1.2f, 0}, {w + 0.1f, 2.4f, d + 0.1f});     // ground floor
    // Windows on all four sides, a few of them lit.
    const int cols = int(w / 2.6f);
    // Starts at 1 because the ground floor has no windows; a one-storey block gets none. The
    // column count comes from the width but serves the depth too: even 6 columns on a depth of 10
    // leave 1.67 for each 1.3 pane.
    for (int f = 1; f < floors; ++f)
        for (int c = 0; c < cols; ++c) {
            float x = -w * 0.5f + (float(c) + 0.5f) * w / float(cols), y = float(f) * storey + 1.5f;
            for (float side : {-1.f, 1.f}) {
                // Each pane makes its own draw, so about a quarter are lit.
                b.color(r.next() < 0.25f ? pal::windowLit : pal::windowDark);
                b.box({x, y, side * (d * 0.5f + 0.03f)}, {1.3f, 1.6f, 0.06f});
                float z = -d * 0.5f + (float(c) + 0.5f) * d / float(cols);
                b.color(r.next() < 0.25f ? pal::windowLit : pal::windowDark);
                b.box({side * (w * 0.5f + 0.03f), y, z}, {0.06f, 1.6f, 1.3f});
            }
        }
    // Roof boxes and an aerial.
    b.color(pal::shade(wall, 0.6f))
        .box({r.range(-2.f, 2.f), h + 1.2f, r.range(-2.f, 2.f)}, {3.f, 1.8f, 2.5f});
    // The foot is at h + 0.5, inside the roof edge that tops out at h + 0.6.
    b.color(pal::steel).cylinder({w * 0.3f, h + 2.5f, d * 0.2f}, {0, 1, 0}, 0.06f, 4.f, 5);
    return b.share("CityBlock");
}

engine::MeshPtr drum(Color paint) {
    MeshBuilder b;
    b.color(paint).cylinder({0, 0.45f, 0}, {0, 1, 0}, 0.3f, 0.9f, 12, true);
    b.color(pal::shade(paint, 0.7f));
    // The hoops' radius is 0.015 larger than the drum's, so they stand out of its side.
    for (float y : {0.2f, 0.7f})
        b.cylinder({0, y, 0}, {0, 1, 0}, 0.315f, 0.05f, 12, true);
    b.color(pal::trim).cylinder({0.12f, 0.91f, 0}, {0, 1, 0}, 0.05f, 0.03f, 6);
    return b.share("Drum");
}

engine::MeshPtr streetLamp() {
    MeshBuilder b;
    b.color(pal::shade(pal::steel, 0.6f)).cylinder({0, 3.5f, 0}, {0, 1, 0}, 0.1f, 7.f, 6);
    b.color(pal::shade(pal::steel, 0.6f)).box({0.9f, 7.f, 0}, {1.8f, 0.1f, 0.1f});
    b.color(pal::trim).box({1.7f, 6.9f, 0}, {0.6f, 0.14f, 0.3f});
    // The glowing plate reaches 0.025 below the housing, so it shows from underneath.
    b.color(pal::headlight).box({1.7f, 6.82f, 0}, {0.5f, 0.03f, 0.24f});
    return b.share("StreetLamp");
}

} // namespace content::art
