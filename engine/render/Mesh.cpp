#include "engine/render/Mesh.h"

#include <limits>

namespace engine {

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), Vector3::zero());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Unnormalised: the cross product's length weights big faces more.
        Vector3 n = cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals)
        n = n.sqrMagnitude() > 0.f ? n.normalized() : Vector3::up();
    markChanged();
}

void Mesh::makeFlat() {
    Mesh flat;
    flat.positions.reserve(indices.size());
    bool hasColors = colors.size() == positions.size(), hasUv = uv.size() == positions.size();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t t[3] = {indices[i], indices[i + 1], indices[i + 2]};
        if (t[0] >= positions.size() || t[1] >= positions.size() || t[2] >= positions.size()) continue;
        Vector3 n = cross(positions[t[1]] - positions[t[0]], positions[t[2]] - positions[t[0]]);
        n = n.sqrMagnitude() > 0.f ? n.normalized() : Vector3::up();
        for (uint32_t v : t) {
            flat.indices.push_back(uint32_t(flat.positions.size()));
            flat.positions.push_back(positions[v]);
            flat.normals.push_back(n);
            if (hasColors) flat.colors.push_back(colors[v]);
            if (hasUv) flat.uv.push_back(uv[v]);
        }
    }
    positions = std::move(flat.positions);
    normals = std::move(flat.normals);
    colors = std::move(flat.colors);
    uv = std::move(flat.uv);
    indices = std::move(flat.indices);
    recalculateBounds();
    markChanged();
}

void Mesh::recalculateBounds() {
    bounded_ = 0;
    widenBounds();
}

void Mesh::widenBounds() {
    if (bounded_ > positions.size()) bounded_ = 0; // vertices went away: start over
    if (bounded_ == positions.size()) {
        if (positions.empty()) bounds_ = Bounds();
        return;
    }
    // The corners are kept as they are: going back through centre and extents would let the
    // box creep by rounding over many appends.
    if (bounded_ == 0) lo_ = hi_ = positions[0];
    for (size_t i = bounded_; i < positions.size(); ++i) {
        lo_ = min(lo_, positions[i]);
        hi_ = max(hi_, positions[i]);
    }
    bounds_ = Bounds::fromMinMax(lo_, hi_);
    bounded_ = positions.size();
}

void Mesh::append(const Mesh& o, Vector3 position, Quaternion rotation, Vector3 scale) {
    auto base = uint32_t(positions.size());
    bool keepColors =
        colors.size() == positions.size() && (o.colors.size() == o.positions.size() || base == 0);
    bool keepUv = uv.size() == positions.size() && (o.uv.size() == o.positions.size() || base == 0);
    // A mesh with colours meeting one without: fill the missing side with white.
    if (!keepColors && (!colors.empty() || !o.colors.empty())) {
        colors.resize(positions.size(), Color::white());
        keepColors = true;
    }
    for (size_t i = 0; i < o.positions.size(); ++i) {
        Vector3 p = o.positions[i];
        positions.push_back(rotation * Vector3(p.x * scale.x, p.y * scale.y, p.z * scale.z) + position);
        Vector3 n = i < o.normals.size() ? o.normals[i] : Vector3::up();
        // Normals go through the inverse scale so squashed boxes keep their faces' directions.
        Vector3 ns(scale.x != 0.f ? n.x / scale.x : n.x, scale.y != 0.f ? n.y / scale.y : n.y,
                   scale.z != 0.f ? n.z / scale.z : n.z);
        normals.push_back((rotation * ns).normalized());
        if (keepColors) colors.push_back(i < o.colors.size() ? o.colors[i] : Color::white());
        if (keepUv) uv.push_back(i < o.uv.size() ? o.uv[i] : Vector2());
    }
    if (!keepUv) uv.clear();
    // A negative scale mirrors the geometry: flip the winding so fronts stay fronts.
    bool mirrored = scale.x * scale.y * scale.z < 0.f;
    for (size_t i = 0; i + 2 < o.indices.size(); i += 3) {
        indices.push_back(base + o.indices[i]);
        indices.push_back(base + o.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + o.indices[mirrored ? i + 1 : i + 2]);
    }
    // Only the new vertices can widen the box: a scenery strip built from hundreds of parts
    // would otherwise walk every earlier vertex once per part.
    widenBounds();
    markChanged();
}

bool Mesh::valid() const {
    if (normals.size() != positions.size()) return false;
    if (!colors.empty() && colors.size() != positions.size()) return false;
    if (!uv.empty() && uv.size() != positions.size()) return false;
    if (indices.size() % 3 != 0) return false;
    for (auto i : indices)
        if (i >= positions.size()) return false;
    return true;
}

} // namespace engine
