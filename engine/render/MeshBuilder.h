#pragma once
// Builds low-poly meshes from boxes, wedges, cylinders and free quads, each part in one flat
// colour. The result has flat normals unless a part asks for smooth sides.
#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
public:
    // The colour of the parts added after this call.
    MeshBuilder& color(Color c) {
        color_ = c;
        return *this;
    }

    // A box of `size` centred at `center`, turned by `rotation`.
    MeshBuilder& box(Vector3 center, Vector3 size, Quaternion rotation = {});
    // A box whose top face is shrunk towards its centre by `topInset` (x, z) and slid
    // forward by `topShift` along z: cabins, hoods, roofs.
    MeshBuilder& taperedBox(Vector3 center, Vector3 size, Vector2 topInset, float topShift = 0.f,
                            Quaternion rotation = {});
    // A ramp: full height at -z, zero height at +z.
    MeshBuilder& wedge(Vector3 center, Vector3 size, Quaternion rotation = {});
    // A cylinder along `axis` (unit) through `center`, capped at both ends.
    MeshBuilder& cylinder(Vector3 center, Vector3 axis, float radius, float length, int sides = 10,
                          bool smoothSides = false);
    // A cone (radius at the base, a point at the tip) from `base` towards `tip`.
    MeshBuilder& cone(Vector3 base, Vector3 tip, float radius, int sides = 8);
    // A four-sided pyramid-like blob for rocks: a box with randomly pulled corners (seeded).
    MeshBuilder& rock(Vector3 center, Vector3 size, unsigned seed);
    // A flat quad; corners clockwise seen from the front.
    MeshBuilder& quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d);
    MeshBuilder& triangle(Vector3 a, Vector3 b, Vector3 c);

    // Adds a whole mesh, placed as given, keeping its own colours.
    MeshBuilder& mesh(const Mesh& m, Vector3 position = {}, Quaternion rotation = {},
                      Vector3 scale = Vector3::one());

    Mesh build(std::string name) const;
    MeshPtr share(std::string name) const { return std::make_shared<const Mesh>(build(std::move(name))); }

private:
    // Corners of a box: index bit 0 = +x, bit 1 = +y, bit 2 = +z.
    void hexahedron(const Vector3 (&c)[8]);
    // A planar convex polygon, turned so its front faces away from `inside`.
    void face(std::initializer_list<Vector3> polygon, Vector3 inside);
    void vertex(Vector3 p, Vector3 n);
    Mesh mesh_;
    Color color_ = Color::white();
};

} // namespace engine
