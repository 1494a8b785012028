/*
 * Models the large road vehicles from simple solids, each function filling one MeshBuilder and
 * returning a single named mesh. A colour set on the builder holds for the shapes after it until
 * the next one, so the order of calls decides what is painted how. Lengths and widths follow the
 * size constants, while many heights and small details are fixed numbers that need checking when a
 * constant changes. The truck and the bus share the wheel helper; the rammer starts from the
 * ordinary car mesh and adds armour to it.
 */
#include "content/art/HeavyVehicles.h"

#include "content/art/ArtKit.h"
#include "content/art/Vehicles.h"

namespace content::art {

namespace {
// The axle height equals the tyre radius of 0.5, so tyres just touch the ground at y 0. The hub is
// slightly longer and shifted 0.01 outward, which leaves it 0.015 proud of the tyre; flush faces
// would flicker.
void wheels(MeshBuilder& b, float halfWidth, std::initializer_list<float> axles) {
    for (float z : axles)
        for (float side : {-1.f, 1.f}) {
            b.color(pal::rubber).cylinder({side * halfWidth, 0.5f, z}, {1, 0, 0}, 0.5f, 0.4f, 10);
            b.color(pal::hub).cylinder({side * (halfWidth + 0.01f), 0.5f, z}, {1, 0, 0}, 0.25f, 0.41f, 8);
        }
}
} // namespace

engine::MeshPtr boxTruck(Color cab, Color cargo) {
    MeshBuilder b;
    // Only the width and length of kTruckSize shape the truck; its heights are written out below.
    const float w = kTruckSize.x, half = w * 0.5f, len = kTruckSize.z;
    // Chassis, cab at the front, cargo box behind.
    b.color(pal::trim).box({0, 0.75f, 0}, {w - 0.3f, 0.4f, len});
    // The cab is 2.4 long, so this centre puts its front at the front of the truck: 4.75 - 1.2 =
    // 3.55, reaching from 2.35 to 4.75.
    const float cabZ = len * 0.5f - 1.2f;
    b.color(cab).taperedBox({0, 1.85f, cabZ}, {w, 2.3f, 2.4f}, {0.05f, 0.3f}, -0.2f);
    b.color(pal::glass).box({0, 2.3f, cabZ + 1.1f}, {w - 0.3f, 0.9f, 0.25f});
    for (float side : {-1.f, 1.f})
        b.color(pal::glass).box({side * (half + 0.01f), 2.3f, cabZ + 0.2f}, {0.04f, 0.7f, 1.f});
    b.color(pal::headlight);
    for (float side : {-1.f, 1.f})
        b.box({side * (half - 0.35f), 1.1f, len * 0.5f + 0.01f}, {0.4f, 0.25f, 0.04f});
    b.color(pal::shade(pal::steel, 0.7f)).box({0, 1.05f, len * 0.5f + 0.05f}, {w - 0.2f, 0.3f, 0.12f});
    // The cargo box is 6.5 long and starts at the tail, so it ends at z 1.75 and leaves a gap of
    // 0.6 behind the cab.
    const float boxLen = len - 3.f;
    b.color(cargo).box({0, 2.25f, -len * 0.5f + boxLen * 0.5f}, {w, 2.9f, boxLen});
    b.color(pal::shade(cargo, 0.8f)).box({0, 3.72f, -len * 0.5f + boxLen * 0.5f}, {w + 0.04f, 0.06f, boxLen});
    b.color(pal::taillight);
    for (float side : {-1.f, 1.f})
        b.box({side * (half - 0.25f), 0.95f, -len * 0.5f - 0.01f}, {0.3f, 0.2f, 0.04f});
    // One front axle at 3.15 and a rear pair at -2.55 and -3.75. The pair is 1.2 apart, which
    // leaves 0.2 between tyres 1 across.
    wheels(b, half - 0.15f, {len * 0.5f - 1.6f, -len * 0.5f + 2.2f, -len * 0.5f + 1.f});
    return b.share("BoxTruck");
}

engine::MeshPtr bus(Color paint) {
    MeshBuilder b;
    const float w = kBusSize.x, half = w * 0.5f, len = kBusSize.z, h = kBusSize.y;
    // The body runs from 0.35 above the road up to the full height, so its centre is 0.35 plus
    // half of what remains.
    b.color(paint).box({0, 0.35f + (h - 0.35f) * 0.5f, 0}, {w, h - 0.35f, len});
    b.color(pal::shade(paint, 0.75f)).box({0, h + 0.05f, 0}, {w - 0.4f, 0.2f, len - 1.f});
    // A band of windows down both sides, the windscreen and the route sign.
    for (float side : {-1.f, 1.f})
        b.color(pal::glass).box({side * (half + 0.01f), 2.2f, 0.4f}, {0.04f, 1.f, len - 2.4f});
    b.color(pal::glass).box({0, 2.0f, len * 0.5f + 0.01f}, {w - 0.3f, 1.4f, 0.04f});
    // The sign spans 2.75 to 3.05, just above the windscreen, which ends at 2.7.
    b.color(pal::windowLit).box({0, h - 0.3f, len * 0.5f + 0.02f}, {w - 0.8f, 0.3f, 0.04f});
    b.color(Color::white());
    for (float side : {-1.f, 1.f})
        b.box({side * (half + 0.015f), 1.2f, 0}, {0.04f, 0.15f, len - 0.5f});
    b.color(pal::headlight);
    for (float side : {-1.f, 1.f})
        b.box({side * (half - 0.3f), 0.8f, len * 0.5f + 0.01f}, {0.35f, 0.2f, 0.04f});
    b.color(pal::taillight);
    for (float side : {-1.f, 1.f})
        b.box({side * (half - 0.25f), 0.9f, -len * 0.5f - 0.01f}, {0.3f, 0.3f, 0.04f});
    wheels(b, half - 0.1f, {len * 0.5f - 2.2f, -len * 0.5f + 2.5f});
    return b.share("Bus");
}

engine::MeshPtr rammer(Color paint) {
    const float w = kRammerSize.x, h = kRammerSize.y, l = kRammerSize.z, front = l * 0.5f;
    const Color plate = pal::shade(pal::steel, 0.45f), rivet = pal::shade(pal::steel, 0.8f),
                dark = pal::shade(paint, 0.6f);
    MeshBuilder b;
    // The body is a car built at kRammerSize and copied into this builder, so body and armour come
    // out as one mesh.
    b.mesh(*car({CarShape::Suv, paint, kRammerSize}));

    // Side plates over the doors with a row of rivets, and a skirt down to the wheels.
    for (float sx : {-1.f, 1.f}) {
        b.color(plate).box({sx * (w * 0.5f + 0.05f), h * 0.4f, -l * 0.04f}, {0.08f, h * 0.3f, l * 0.56f});
        b.color(rivet);
        // Rivets run from -0.28 to 0.2 of the length, which is z -1.74 to 1.24, in steps of 0.74.
        for (int i = 0; i < 5; ++i)
            b.box({sx * (w * 0.5f + 0.1f), h * 0.5f, -l * 0.28f + float(i) * l * 0.12f},
                  {0.03f, 0.07f, 0.07f});
    }
    // The plough: a scoop rising to a slanted plate, striped, with spikes in front.
    b.color(plate).wedge({0.f, 0.32f, front + kRammerPlough * 0.45f}, {w + 0.3f, 0.5f, kRammerPlough});
    // The plate and its stripes share this lean; with different ones the thin stripes would cut
    // into the plate.
    const Quaternion lean = Quaternion::euler(-22.f, 0.f, 0.f);
    b.color(dark).box({0.f, 0.8f, front + 0.25f}, {w + 0.3f, 0.75f, 0.14f}, lean);
    for (int i = 0; i < 6; ++i) {
        // Centre of stripe i when the width is split in six: with 2.8 the stripes are 0.47 wide
        // and their centres run from -1.17 to 1.17.
        const float x = -w * 0.5f + (float(i) + 0.5f) * (w / 6.f);
        b.color(i % 2 ? pal::trim : pal::edgeMark)
            .box({x, 0.8f, front + 0.33f}, {w / 6.f, 0.5f, 0.02f}, lean);
    }
    b.color(pal::steel);
    // The middle stays free for the grinder. Its teeth reach 0.77 from a hub at x 0, and the inner
    // spikes begin at 0.9 - 0.09 = 0.81.
    for (float x : {-1.15f, -0.9f, 0.9f, 1.15f})
        b.cone({x, 0.55f, front + 0.5f}, {x, 0.55f, front + 1.15f}, 0.09f, 5);
    // Bars across the windscreen and a roof rack with a beacon.
    b.color(pal::trim);
    for (float y : {h * 0.68f, h * 0.8f})
        b.box({0.f, y, l * 0.2f}, {w * 0.8f, 0.05f, 0.05f});
    for (float sx : {-1.f, 1.f})
        b.box({sx * w * 0.38f, h + 0.12f, -l * 0.08f}, {0.06f, 0.22f, l * 0.5f});
    b.box({0.f, h + 0.22f, -l * 0.08f}, {w * 0.8f, 0.05f, l * 0.5f});
    // The beacon's base is at h + 0.25, right on top of the rack, so raise both together.
    b.color(Color(1.f, 0.55f, 0.05f, 1.f)).cylinder({0.f, h + 0.36f, l * 0.08f}, {0, 1, 0}, 0.16f, 0.22f, 8);
    // Exhaust stacks behind the cab.
    for (float sx : {-1.f, 1.f}) {
        b.color(pal::steel)
            .cylinder({sx * (w * 0.5f - 0.1f), h * 0.85f, -l * 0.3f}, {0, 1, 0}, 0.09f, h * 0.8f, 8);
        b.color(pal::trim).cylinder({sx * (w * 0.5f - 0.1f), h * 1.27f, -l * 0.3f}, {0, 1, 0}, 0.1f, 0.08f,
                                    8);
    }
    return b.share("Rammer");
}

engine::MeshPtr rammerGrinder() {
    MeshBuilder b;
    b.color(pal::shade(pal::steel, 0.85f)).cylinder({}, {0, 0, 1}, 0.62f, 0.12f, 16);
    b.color(pal::trim).cylinder({0.f, 0.f, 0.05f}, {0, 0, 1}, 0.2f, 0.12f, 8);
    b.color(pal::steel);
    for (int i = 0; i < 10; ++i) {
        const Quaternion turn = Quaternion::euler(0.f, 0.f, float(i) * 36.f);
        // The turn first carries the tooth to its place on the rim, then orients it. The extra 45
        // degrees points a corner outward, so a tooth reaches 0.66 + 0.11 = 0.77, past the disc's
        // 0.62.
        b.box(turn * Vector3{0.f, 0.66f, 0.f}, {0.16f, 0.16f, 0.1f},
              turn * Quaternion::euler(0.f, 0.f, 45.f));
    }
    return b.share("RammerGrinder");
}

} // namespace content::art
