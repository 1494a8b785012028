/*
 * Stores the points of a strip and derives its world-space points and bounding box from them on
 * each call. The list has to be sized with setPositionCount before setPosition is used, because
 * setPosition replaces points and never adds one. Enabling and disabling put the component into
 * and out of a shared list.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderLists.h"

namespace engine {

void LineRenderer::describe(Operations<LineRenderer>& ops) {
    ops.template inherit<Renderer>();
    ops.field("positions", &LineRenderer::positions)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor);
}

void LineRenderer::onEnable() { RenderLists::join(*this, &RenderLists::lineRenderers); }
void LineRenderer::onDisable() { RenderLists::leave(*this, &RenderLists::lineRenderers); }

void LineRenderer::setPosition(int index, Vector3 p) {
    if (index < 0 || size_t(index) >= positions.size()) {
        log("LineRenderer.SetPosition: index " + std::to_string(index) + " out of bounds on " + name());
        return;
    }
    positions[size_t(index)] = p;
}

Vector3 LineRenderer::getPosition(int index) const {
    if (index < 0 || size_t(index) >= positions.size()) return {};
    return positions[size_t(index)];
}

std::vector<Vector3> LineRenderer::worldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vector3> out;
    out.reserve(positions.size());
    for (auto p : positions)
        out.push_back(transform().transformPoint(p));
    return out;
}

Bounds LineRenderer::bounds() const {
    auto pts = worldPositions();
    // Without points the box has no size and sits at the object's position.
    if (pts.empty()) return Bounds(transform().position(), {});
    Bounds b(pts[0], {});
    for (auto p : pts)
        b.encapsulate(p);
    // Half the wider end pads every axis, since the ribbon may face any way: widths 0.1 and 0.4
    // add 0.2 to each extent.
    float w = std::max(startWidth, endWidth) * 0.5f;
    b.extents += Vector3(w, w, w);
    return b;
}

} // namespace engine
