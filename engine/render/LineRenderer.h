#pragma once
// A strip through a list of points, a ribbon facing the camera, its width and colour blended
// from start to end: beams and trails.
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::white(), endColor = Color::white();

    static void describe(Operations<LineRenderer>& ops);

    int positionCount() const { return int(positions.size()); }
    // Growing adds points at the origin; shrinking drops the last ones.
    void setPositionCount(int n) { positions.resize(size_t(n < 0 ? 0 : n)); }
    // Out-of-range indices are ignored (and logged): a beam with a bad index simply keeps its shape.
    void setPosition(int index, Vector3 p);
    Vector3 getPosition(int index) const;
    // The points in world space.
    std::vector<Vector3> worldPositions() const;
    Bounds bounds() const override;

    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
