#include "content/art/Vehicles.h"

#include "content/art/ArtKit.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace content::art {

Vector3 carSize(CarShape s) {
    switch (s) {
    case CarShape::Sports:
        return {1.9f, 1.15f, 4.3f};
    case CarShape::Muscle:
        return {1.95f, 1.3f, 4.7f};
    case CarShape::Suv:
        return {2.0f, 1.75f, 4.6f};
    case CarShape::Pickup:
        return {2.0f, 1.7f, 5.2f};
    case CarShape::Van:
        return {2.0f, 2.1f, 5.0f};
    case CarShape::Police:
        return {1.85f, 1.45f, 4.6f};
    case CarShape::Sedan:
        break;
    }
    return {1.8f, 1.4f, 4.4f};
}

Cabin cabin(CarShape shape, Vector3 size) {
    const float h = size.y, l = size.z;
    const float wheelR = std::min(0.42f, h * 0.26f) + (shape == CarShape::Suv ? 0.06f : 0.f);
    const float floorY = wheelR * 0.55f;
    const float bodyH = h * (shape == CarShape::Sports ? 0.42f : 0.44f);
    Cabin c{floorY + bodyH, h - bodyH - floorY, l * 0.48f, -l * 0.06f};
    if (shape == CarShape::Sports) c.length = l * 0.4f, c.z = -l * 0.08f;
    if (shape == CarShape::Muscle) c.length = l * 0.38f, c.z = -l * 0.1f;
    if (shape == CarShape::Suv) c.length = l * 0.62f, c.z = -l * 0.1f;
    if (shape == CarShape::Van) c.length = l * 0.8f, c.z = -l * 0.06f;
    if (shape == CarShape::Pickup) c.length = l * 0.3f, c.z = l * 0.08f;
    return c;
}

namespace {
engine::MeshPtr buildCar(const CarLook& look);
// A lighter shade that stays a colour: the highlights of the paint.
Color lighter(Color c, float f) {
    return {std::min(1.f, c.r * f + 0.04f), std::min(1.f, c.g * f + 0.04f), std::min(1.f, c.b * f + 0.04f),
            c.a};
}
} // namespace

engine::MeshPtr car(const CarLook& look) {
    // Traffic asks for the same few looks again and again: build each once.
    static std::map<std::string, engine::MeshPtr> made;
    char key[96];
    std::snprintf(key, sizeof key, "%d/%.3f/%.3f/%.3f/%.2f/%.2f/%.2f", int(look.shape), look.paint.r,
                  look.paint.g, look.paint.b, look.size.x, look.size.y, look.size.z);
    auto& m = made[key];
    if (!m) m = buildCar(look);
    return m;
}

namespace {
engine::MeshPtr buildCar(const CarLook& look) {
    Vector3 size = look.size.sqrMagnitude() > 0.f ? look.size : carSize(look.shape);
    const float w = size.x, h = size.y, l = size.z;
    const float wheelR = std::min(0.42f, h * 0.26f) + (look.shape == CarShape::Suv ? 0.06f : 0.f);
    const Cabin glass = cabin(look.shape, size);
    const float floorY = wheelR * 0.55f;
    const float bodyH = glass.beltY - floorY;
    const float beltY = glass.beltY;
    Color paint = look.paint, dark = pal::shade(paint, 0.7f);
    MeshBuilder b;

    // Lower body with a slightly pulled-in top edge, bumpers and skirts in trim.
    b.color(paint).taperedBox({0, floorY + bodyH * 0.5f, 0}, {w, bodyH, l}, {0.06f, 0.08f});
    b.color(pal::trim);
    b.box({0, floorY + 0.12f, l * 0.5f + 0.02f}, {w * 0.96f, 0.22f, 0.12f});
    b.box({0, floorY + 0.12f, -l * 0.5f - 0.02f}, {w * 0.96f, 0.22f, 0.12f});
    for (float sx : {-1.f, 1.f})
        b.box({sx * (w * 0.5f - 0.02f), floorY + 0.06f, 0}, {0.06f, 0.12f, l * 0.7f});

    // Cabin: glass house with a painted roof; its length and place depend on the shape.
    const float cabinLen = glass.length, cabinZ = glass.z, cabinH = glass.height;
    float slope = look.shape == CarShape::Van || look.shape == CarShape::Suv ? 0.12f : 0.28f;
    b.color(pal::glass)
        .taperedBox({0, beltY + cabinH * 0.45f, cabinZ}, {w * 0.86f, cabinH * 0.9f, cabinLen},
                    {0.1f, cabinLen * slope}, -cabinLen * 0.04f);
    b.color(paint).taperedBox({0, beltY + cabinH * 0.92f, cabinZ - cabinLen * 0.04f},
                              {w * 0.86f - 0.2f, cabinH * 0.1f, cabinLen * (1.f - 2.f * slope) + 0.1f},
                              {0.02f, 0.02f});
    // Door pillars break up the glass.
    b.color(dark);
    for (float sx : {-1.f, 1.f})
        b.box({sx * (w * 0.43f - 0.05f), beltY + cabinH * 0.45f, cabinZ}, {0.06f, cabinH * 0.8f, 0.12f});
    // Door seams and a hood line.
    for (float sx : {-1.f, 1.f})
        b.box({sx * w * 0.5f, floorY + bodyH * 0.55f, cabinZ}, {0.02f, bodyH * 0.6f, 0.04f});
    b.box({0, beltY + 0.005f, l * 0.3f}, {w * 0.5f, 0.02f, 0.05f});

    if (look.shape == CarShape::Pickup) {
        // Open bed behind the cab.
        b.color(pal::trim).box({0, beltY - 0.02f, -l * 0.25f}, {w * 0.8f, 0.04f, l * 0.42f});
        b.color(paint);
        for (float sx : {-1.f, 1.f})
            b.box({sx * w * 0.45f, beltY + 0.2f, -l * 0.25f}, {0.08f, 0.4f, l * 0.44f});
        b.box({0, beltY + 0.2f, -l * 0.47f}, {w * 0.9f, 0.4f, 0.08f});
    }
    if (look.shape == CarShape::Sports || look.shape == CarShape::Muscle) {
        // Rear wing.
        b.color(pal::trim);
        for (float sx : {-1.f, 1.f})
            b.box({sx * w * 0.3f, beltY + 0.12f, -l * 0.45f}, {0.06f, 0.24f, 0.1f});
        b.color(dark).box({0, beltY + 0.26f, -l * 0.46f}, {w * 0.9f, 0.05f, 0.32f});
    }
    if (look.shape == CarShape::Muscle) {
        b.color(pal::trim).box({0, beltY + 0.06f, l * 0.25f}, {0.5f, 0.12f, 0.8f}); // hood scoop
        b.color(Color(0.95f, 0.95f, 0.95f, 1.f));
        for (float sx : {-0.18f, 0.18f})
            b.box({sx, beltY + 0.005f, 0}, {0.14f, 0.02f, l * 0.98f}); // stripes
    }
    if (look.shape == CarShape::Police) {
        b.color(Color(0.95f, 0.95f, 0.95f, 1.f))
            .box({0, floorY + bodyH * 0.5f, 0}, {w + 0.01f, bodyH * 0.4f, l * 0.35f});
        b.color(Color(0.1f, 0.3f, 1.f, 1.f)).box({-0.3f, h + 0.06f, cabinZ}, {0.5f, 0.12f, 0.25f});
        b.color(Color(1.f, 0.1f, 0.1f, 1.f)).box({0.3f, h + 0.06f, cabinZ}, {0.5f, 0.12f, 0.25f});
    }

    // Form in the paint itself, so it reads in any light: a lighter hood and boot lid over the
    // body's sides and back, a bright shoulder line along the belt and round the boot's edge, and
    // the sides darker towards the road.
    const float cabinFront = cabinZ + cabinLen * 0.5f, cabinBack = cabinZ - cabinLen * 0.5f;
    const float frontLen = l * 0.5f - cabinFront, backLen = cabinBack + l * 0.5f;
    if (frontLen > 0.2f)
        b.color(lighter(paint, 1.12f))
            .box({0, beltY + 0.004f, cabinFront + frontLen * 0.5f - 0.05f},
                 {w - 0.16f, 0.012f, frontLen - 0.2f});
    if (backLen > 0.2f && look.shape != CarShape::Pickup)
        b.color(lighter(paint, 1.12f))
            .box({0, beltY + 0.004f, -l * 0.5f + backLen * 0.5f + 0.05f},
                 {w - 0.16f, 0.012f, backLen - 0.2f});
    b.color(lighter(paint, 1.35f));
    for (float sx : {-1.f, 1.f})
        b.box({sx * (w * 0.5f - 0.035f), beltY - 0.02f, 0}, {0.03f, 0.04f, l * 0.96f});
    b.box({0, beltY - 0.02f, -l * 0.5f - 0.006f}, {w * 0.9f, 0.04f, 0.02f}); // over the tail panel
    b.color(pal::shade(paint, 0.62f));
    for (float sx : {-1.f, 1.f})
        b.box({sx * (w * 0.5f + 0.003f), floorY + bodyH * 0.2f, 0}, {0.01f, bodyH * 0.28f, l * 0.9f});

    // Lights and grille.
    b.color(pal::headlight);
    for (float sx : {-1.f, 1.f})
        b.box({sx * w * 0.34f, beltY - 0.14f, l * 0.5f}, {w * 0.2f, 0.12f, 0.06f});
    // The tail panel in the body's shade: seen from the chase view the back reads apart from the
    // boot, and the tail lights read against it whatever the paint.
    b.color(pal::shade(paint, 0.55f))
        .box({0, beltY - 0.13f, -l * 0.5f - 0.004f}, {w * 0.92f, bodyH * 0.42f, 0.02f});
    b.color(pal::taillight);
    for (float sx : {-1.f, 1.f})
        b.box({sx * w * 0.34f, beltY - 0.12f, -l * 0.5f}, {w * 0.22f, 0.13f, 0.07f});
    b.color(pal::trim).box({0, beltY - 0.18f, l * 0.5f + 0.01f}, {w * 0.34f, 0.14f, 0.04f});

    // Wheels: tyres, hubs and arches.
    // The tyres stand out of the body a little, so they show from behind as well as from the side.
    const float track = w * 0.5f - 0.05f, base = l * 0.33f;
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) {
            b.color(pal::rubber)
                .cylinder({sx * track, wheelR, sz * base}, {1, 0, 0}, wheelR, 0.26f, 14, true);
            b.color(pal::hub).cylinder({sx * (track + 0.1f), wheelR, sz * base}, {1, 0, 0}, wheelR * 0.55f,
                                       0.08f, 8);
            b.color(pal::trim).box({sx * (w * 0.5f - 0.01f), wheelR * 1.6f, sz * base},
                                   {0.04f, 0.08f, wheelR * 2.4f});
        }
    return b.share("Car" + std::to_string(int(look.shape)));
}
} // namespace

engine::MeshPtr motorbike(Color paint, Color jacket) {
    MeshBuilder b;
    const float r = 0.33f;
    // Wheels and forks.
    b.color(pal::rubber);
    b.cylinder({0, r, 0.75f}, {1, 0, 0}, r, 0.14f, 14, true);
    b.cylinder({0, r, -0.7f}, {1, 0, 0}, r, 0.18f, 14, true);
    b.color(pal::hub);
    b.cylinder({0, r, 0.75f}, {1, 0, 0}, r * 0.45f, 0.16f, 8);
    b.cylinder({0, r, -0.7f}, {1, 0, 0}, r * 0.45f, 0.2f, 8);
    b.color(pal::steel).box({0, 0.7f, 0.62f}, {0.1f, 0.75f, 0.08f}, Quaternion::euler(-25, 0, 0));
    // Frame, tank, seat, fairing and exhaust.
    b.color(pal::trim).box({0, 0.55f, -0.05f}, {0.26f, 0.3f, 1.0f});
    b.color(paint).taperedBox({0, 0.86f, 0.22f}, {0.4f, 0.28f, 0.6f}, {0.06f, 0.1f});
    b.color(paint).wedge({0, 0.95f, 0.62f}, {0.44f, 0.42f, 0.3f}, Quaternion::euler(0, 180, 0));
    b.color(pal::glass).box({0, 1.18f, 0.66f}, {0.3f, 0.16f, 0.04f}, Quaternion::euler(-30, 0, 0));
    b.color(pal::trim).box({0, 0.84f, -0.32f}, {0.3f, 0.1f, 0.6f});
    b.color(paint).box({0, 0.8f, -0.7f}, {0.24f, 0.12f, 0.3f});
    b.color(pal::steel).cylinder({0.2f, 0.42f, -0.45f}, {0, 0, 1}, 0.06f, 0.7f, 6);
    b.color(pal::steel).box({0, 1.06f, 0.56f}, {0.7f, 0.04f, 0.04f}); // handlebar
    b.color(pal::headlight).box({0, 0.98f, 0.78f}, {0.14f, 0.1f, 0.04f});
    b.color(pal::taillight).box({0, 0.84f, -0.86f}, {0.14f, 0.06f, 0.04f});
    // The rider, leaning forward into the wind.
    b.color(pal::trim);
    for (float sx : {-1.f, 1.f}) {
        b.box({sx * 0.17f, 0.86f, -0.12f}, {0.13f, 0.14f, 0.5f});                            // thigh
        b.box({sx * 0.2f, 0.6f, 0.12f}, {0.12f, 0.45f, 0.13f}, Quaternion::euler(20, 0, 0)); // shin
    }
    b.color(jacket).taperedBox({0, 1.2f, -0.05f}, {0.44f, 0.6f, 0.28f}, {0.05f, 0.02f}, 0.f,
                               Quaternion::euler(35, 0, 0));
    for (float sx : {-1.f, 1.f})
        b.box({sx * 0.25f, 1.2f, 0.28f}, {0.1f, 0.1f, 0.5f}, Quaternion::euler(25, sx * -8.f, 0)); // arms
    b.color(paint).taperedBox({0, 1.6f, 0.16f}, {0.3f, 0.3f, 0.34f}, {0.05f, 0.06f});              // helmet
    b.color(pal::glass).box({0, 1.6f, 0.33f}, {0.24f, 0.1f, 0.02f});
    return b.share("Motorbike");
}

engine::MeshPtr helicopterBody(Color paint) {
    MeshBuilder b;
    Color dark = pal::shade(paint, 0.75f);
    b.color(paint).taperedBox({0, 1.45f, 0}, {1.9f, 1.5f, 3.6f}, {0.25f, 0.5f}, -0.2f);
    b.color(pal::glass).wedge({0, 1.5f, 2.15f}, {1.7f, 1.2f, 1.1f}, Quaternion::euler(0, 180, 0));
    b.color(pal::glass).box({0, 1.2f, 1.9f}, {1.6f, 0.5f, 0.6f});
    b.color(dark).taperedBox({0, 1.7f, -3.6f}, {0.5f, 0.55f, 3.8f}, {0.1f, 0.f});             // tail boom
    b.color(paint).box({0, 2.15f, -5.5f}, {0.12f, 1.1f, 0.7f}, Quaternion::euler(-20, 0, 0)); // fin
    b.color(paint).box({0, 1.7f, -5.2f}, {1.6f, 0.08f, 0.45f});                               // stabiliser
    b.color(pal::trim).box({0, 2.25f, 0.2f}, {0.9f, 0.3f, 1.4f});                             // engine hump
    b.color(pal::steel).cylinder({0, 2.3f, 0.2f}, {0, 1, 0}, 0.12f, 0.3f, 8);                 // mast
    // Skids and struts.
    b.color(pal::trim);
    for (float sx : {-1.f, 1.f}) {
        b.box({sx * 0.95f, 0.1f, 0.1f}, {0.1f, 0.08f, 3.4f});
        for (float sz : {-0.8f, 1.f})
            b.box({sx * 0.85f, 0.4f, sz}, {0.08f, 0.6f, 0.08f}, Quaternion::euler(0, 0, sx * 15.f));
    }
    // Side gun pods.
    b.color(pal::trim);
    for (float sx : {-1.f, 1.f}) {
        b.box({sx * 1.25f, 1.1f, 0.6f}, {0.7f, 0.08f, 0.2f});
        b.cylinder({sx * 1.55f, 1.05f, 0.9f}, {0, 0, 1}, 0.12f, 1.1f, 8);
    }
    b.color(pal::taillight).box({0, 2.7f, -5.7f}, {0.08f, 0.08f, 0.08f});
    return b.share("HelicopterBody");
}

engine::MeshPtr helicopterRotor() {
    MeshBuilder b;
    b.color(pal::trim).cylinder({0, 0, 0}, {0, 1, 0}, 0.2f, 0.2f, 8);
    b.color(pal::shade(pal::steel, 0.5f));
    b.box({3.1f, 0.05f, 0}, {6.0f, 0.04f, 0.32f}, Quaternion::euler(0, 0, 2));
    b.box({-3.1f, 0.05f, 0}, {6.0f, 0.04f, 0.32f}, Quaternion::euler(0, 0, -2));
    return b.share("HelicopterRotor");
}

engine::MeshPtr helicopterTailRotor() {
    MeshBuilder b;
    b.color(pal::trim).cylinder({0, 0, 0}, {1, 0, 0}, 0.08f, 0.12f, 6);
    b.color(pal::shade(pal::steel, 0.6f));
    b.box({0.05f, 0.5f, 0}, {0.03f, 1.0f, 0.14f});
    b.box({0.05f, -0.5f, 0}, {0.03f, 1.0f, 0.14f});
    return b.share("HelicopterTailRotor");
}

engine::MeshPtr ship(Color hull) {
    MeshBuilder b;
    Color deck = pal::shade(hull, 1.25f);
    // Hull narrow at the keel: a tapered box turned upside down, and a pointed bow.
    b.color(hull).taperedBox({0, 1.0f, -1.f}, {6.f, 3.f, 22.f}, {1.2f, 0.f}, 0.f,
                             Quaternion::euler(0, 0, 180));
    // The bow: a box turned on its corner, its front half showing ahead of the hull.
    b.color(hull).taperedBox({0, 1.0f, 10.f}, {4.24f, 3.f, 4.24f}, {0.85f, 0.85f}, 0.f,
                             Quaternion::euler(0, 45, 180));
    b.color(pal::taillight).box({0, -0.2f, 1.f}, {4.2f, 0.6f, 26.f}); // waterline stripe
    b.color(deck).box({0, 2.55f, 0.f}, {5.8f, 0.1f, 22.f});
    // Bridge, funnel, mast and radar.
    b.color(pal::shade(hull, 1.4f)).box({0, 4.0f, -3.f}, {4.2f, 2.8f, 5.f});
    b.color(pal::shade(hull, 1.5f)).box({0, 6.0f, -3.5f}, {3.2f, 1.4f, 3.5f});
    b.color(pal::glass).box({0, 6.1f, -1.72f}, {3.0f, 0.6f, 0.05f});
    b.color(pal::trim).cylinder({0, 6.2f, -7.f}, {0, 1, 0}, 0.9f, 3.6f, 10);
    b.color(pal::steel).cylinder({0, 8.6f, -4.f}, {0, 1, 0}, 0.1f, 3.5f, 6);
    b.color(pal::steel).box({0, 10.2f, -4.f}, {1.8f, 0.12f, 0.3f});
    // Gun turrets fore and aft.
    for (float z : {6.5f, -9.5f}) {
        b.color(pal::shade(hull, 1.3f)).cylinder({0, 3.0f, z}, {0, 1, 0}, 1.1f, 0.9f, 10);
        b.color(pal::trim).cylinder({0, 3.1f, z + (z > 0 ? 1.6f : -1.6f)}, {0, 0, 1}, 0.15f, 2.4f, 6);
    }
    // Rails along the deck.
    b.color(pal::steel);
    for (float sx : {-1.f, 1.f})
        b.box({sx * 2.85f, 2.95f, 0.f}, {0.05f, 0.05f, 20.f});
    return b.share("Ship");
}

} // namespace content::art
