#pragma once
// Draws the mesh of the object's MeshFilter with the renderer's materials (the first one when
// there are fewer materials than needed).
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    static void describe(Operations<MeshRenderer>& ops) { ops.template inherit<Renderer>(); }

    MeshPtr mesh() const;
    Bounds bounds() const override;

    void onEnable() override;
    void onDisable() override;
};

// World-space box of a local box under a transform.
Bounds transformBounds(const Bounds& local, const Transform& t);

} // namespace engine
