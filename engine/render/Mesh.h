#pragma once
// Triangle geometry made in code: positions, normals, per-vertex colours and texture coordinates,
// 32-bit indices. Triangles are clockwise seen from their front (the face's normal points at the
// viewer). Content builds meshes once and shares them between renderers.
#include "engine/math/Math.h"
#include "engine/physics/Bounds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Mesh {
public:
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Color> colors; // empty: white
    std::vector<Vector2> uv;   // empty: no texture coordinates
    std::vector<uint32_t> indices;

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }

    // Smooth normals: each vertex takes the area-weighted mean of the faces that share it.
    void recalculateNormals();
    // Flat normals: every triangle gets its own three vertices carrying the face normal, the
    // faceted low-poly look.
    void makeFlat();
    // Bounds of every vertex. Call it after moving vertices in place; vertices added at the end
    // (by append, or pushed directly before an append) are taken in without it.
    void recalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    // Appends another mesh placed by `m` (a matrix-free transform: position, rotation, scale).
    void append(const Mesh& other, Vector3 position = {}, Quaternion rotation = {},
                Vector3 scale = Vector3::one());
    // True when the arrays agree in size and every index points at a vertex.
    bool valid() const;
    // Bumped by every change made through the methods above, so a GPU copy knows when to refresh.
    unsigned version() const { return version_; }
    void markChanged() { ++version_; }

private:
    // Widens bounds_ by the vertices from bounded_ on.
    void widenBounds();

    Bounds bounds_;
    Vector3 lo_, hi_;    // the corners of bounds_
    size_t bounded_ = 0; // leading vertices bounds_ covers
    unsigned version_ = 1;
};

using MeshPtr = std::shared_ptr<const Mesh>;

} // namespace engine
