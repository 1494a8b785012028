#pragma once
// What every drawable component shares: its materials and an enabled switch. A renderer that is
// switched off, or whose object is hidden, is not drawn.
#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/render/Material.h"

#include <vector>

namespace engine {

class Renderer : public Behaviour {
public:
    std::vector<MaterialPtr> sharedMaterials;
    int sortingOrder = 0; // among transparent renderers, higher draws later

    static void describe(Operations<Renderer>& ops);

    MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0]; }
    void setSharedMaterial(MaterialPtr m);
    // The renderer's own copies of its materials, made on first use, so changing them does not
    // touch other objects that share the originals.
    MaterialPtr material();
    const std::vector<MaterialPtr>& materials();
    void setMaterials(std::vector<MaterialPtr> m);

    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;

    bool isVisible() const { return isActiveAndEnabled(); }

private:
    std::vector<bool> owned_;
};

} // namespace engine
