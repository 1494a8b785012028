#pragma once
// Which mesh an object shows; its MeshRenderer draws it.
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    MeshPtr mesh;

    static void describe(Operations<MeshFilter>& ops) {
        ops.computed("mesh", [](const MeshFilter& f) { return f.mesh ? f.mesh->name : std::string(); });
    }
};

} // namespace engine
