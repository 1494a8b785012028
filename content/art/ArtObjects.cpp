/*
 * Turns meshes of the kit into scene objects. The base step is show, which creates an object,
 * places it relative to its parent and gives it a mesh and the common material; helicopter calls
 * it for a body and two rotors under one root. A shadow takes its own path, because its fade needs
 * a transparent material, and stretches one unit disc to the size of the vehicle. Both materials
 * and the disc are function statics, made on first use and shared from then on.
 */
#include "content/art/ArtObjects.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/RotorSpin.h"

#include <cmath>

namespace content::art {

engine::MaterialPtr vertexColourMaterial() {
    static auto m = engine::makeMaterial("ArtKit");
    return m;
}

engine::GameObject& show(const std::string& name, engine::MeshPtr mesh, engine::Vector3 position,
                         engine::Transform* parent, engine::Quaternion rotation) {
    auto& go = engine::createObject(name, parent);
    go.transform().setLocalPosition(position);
    go.transform().setLocalRotation(rotation);
    go.add<engine::MeshFilter>().mesh = std::move(mesh);
    go.add<engine::MeshRenderer>().setSharedMaterial(vertexColourMaterial());
    return go;
}

namespace {
// How dark the blob is from its middle (0) to its rim (1): a flat core that fades out smoothly.
struct ShadowRing {
    float radius, alpha;
};
constexpr ShadowRing kShadowRings[] = {{0.f, 0.62f}, {0.5f, 0.58f}, {0.75f, 0.4f}, {0.9f, 0.16f}, {1.f, 0.f}};
constexpr int kShadowSegments = 24;
constexpr float kShadowLift = 0.02f;  // above the road, under every wheel
constexpr float kShadowSpread = 1.3f; // past the outline: the sun is never straight overhead

engine::MeshPtr shadowMesh() {
    static const engine::MeshPtr mesh = [] {
        auto m = std::make_shared<engine::Mesh>();
        m->name = "BlobShadow";
        const int rings = int(std::size(kShadowRings));
        // Ring 0 has radius 0, so its 24 vertices coincide in the middle and the first triangle of
        // each innermost quad has no area; the second one fills the wedge.
        for (int r = 0; r < rings; ++r)
            for (int i = 0; i < kShadowSegments; ++i) {
                const float a = float(i) * 2.f * engine::kPi / float(kShadowSegments);
                const float radius = kShadowRings[r].radius;
                m->positions.push_back({std::cos(a) * radius, 0.f, std::sin(a) * radius});
                m->normals.push_back(engine::Vector3::up());
                m->colors.push_back({0.f, 0.f, 0.f, kShadowRings[r].alpha});
            }
        // The modulo closes each ring: at(1, 24) gives 24, the first vertex of ring 1, where a
        // plain sum would give 48, the first vertex of ring 2.
        auto at = [](int ring, int i) { return uint32_t(ring * kShadowSegments + (i % kShadowSegments)); };
        for (int r = 0; r + 1 < rings; ++r)
            for (int i = 0; i < kShadowSegments; ++i) {
                // Clockwise seen from above.
                m->indices.insert(m->indices.end(), {at(r, i), at(r, i + 1), at(r + 1, i)});
                m->indices.insert(m->indices.end(), {at(r, i + 1), at(r + 1, i + 1), at(r + 1, i)});
            }
        m->recalculateBounds();
        return engine::MeshPtr(m);
    }();
    return mesh;
}

engine::MaterialPtr shadowMaterial() {
    static auto m =
        engine::makeMaterial("BlobShadow", engine::Color::white(), engine::BlendMode::Transparent);
    return m;
}
} // namespace

engine::GameObject& blobShadow(engine::Transform& vehicle, engine::Vector3 size) {
    auto& go = engine::createObject("Shadow", &vehicle);
    go.transform().setLocalPosition({0.f, kShadowLift, 0.f});
    // The disc has radius 1, so the scale is a half size. A vehicle 2 wide and 4 long gets 1.3
    // across and 2 * 1.3 * 0.92 = 2.39 along.
    go.transform().setLocalScale({size.x * 0.5f * kShadowSpread, 1.f, size.z * 0.5f * kShadowSpread * 0.92f});
    go.add<engine::MeshFilter>().mesh = shadowMesh();
    go.add<engine::MeshRenderer>().setSharedMaterial(shadowMaterial());
    return go;
}

engine::GameObject& helicopter(const std::string& name, engine::Color paint, engine::Vector3 position,
                               engine::Transform* parent) {
    auto& root = engine::createObject(name, parent);
    root.transform().setLocalPosition(position);
    show("Body", helicopterBody(paint), {}, &root.transform());
    auto& main = show("MainRotor", helicopterRotor(), kMainRotorAt, &root.transform());
    main.add<RotorSpin>();
    auto& tail = show("TailRotor", helicopterTailRotor(), kTailRotorAt, &root.transform());
    auto& spin = tail.add<RotorSpin>();
    // The tail rotor turns about its sideways axis, while the main rotor keeps the defaults of
    // RotorSpin.
    spin.axis = {1, 0, 0};
    spin.degreesPerSecond = 1800.f;
    return root;
}

} // namespace content::art
