/*
 * Manages a renderer's material slots, swapping each shared material for a private copy when
 * material() or materials() first asks for it. The owned_ flags run parallel to sharedMaterials
 * and mark slots already holding such a copy.
 */
#include "engine/render/Renderer.h"

namespace engine {

void Renderer::describe(Operations<Renderer>& ops) {
    ops.computed("enabled", [](const Renderer& r) { return r.enabled(); })
        .field("materials", &Renderer::sharedMaterials)
        .field("sortingOrder", &Renderer::sortingOrder);
}

void Renderer::setSharedMaterial(MaterialPtr m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials[0] = std::move(m);
    // The new material may be shared, so the next materials() call must copy it.
    if (!owned_.empty()) owned_[0] = false;
}

const std::vector<MaterialPtr>& Renderer::materials() {
    owned_.resize(sharedMaterials.size(), false);
    for (size_t i = 0; i < sharedMaterials.size(); ++i) {
        // An empty slot stays unowned, so a material put there later still gets copied.
        if (owned_[i] || !sharedMaterials[i]) continue;
        auto copy = std::make_shared<Material>(*sharedMaterials[i]);
        copy->name += " (Instance)";
        sharedMaterials[i] = std::move(copy);
        owned_[i] = true;
    }
    return sharedMaterials;
}

MaterialPtr Renderer::material() {
    if (sharedMaterials.empty()) {
        sharedMaterials.push_back(std::make_shared<Material>("Default-Material"));
        // Made here, so already private: the flag stops materials() from copying it again.
        owned_.assign(1, true);
    }
    return materials()[0];
}

void Renderer::setMaterials(std::vector<MaterialPtr> m) {
    sharedMaterials = std::move(m);
    // Handed in from outside: the renderer does not own them yet.
    owned_.assign(sharedMaterials.size(), false);
}

} // namespace engine
