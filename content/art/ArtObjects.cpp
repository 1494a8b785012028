#include "content/art/ArtObjects.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/RotorSpin.h"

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

engine::GameObject& helicopter(const std::string& name, engine::Color paint, engine::Vector3 position,
                               engine::Transform* parent) {
    auto& root = engine::createObject(name, parent);
    root.transform().setLocalPosition(position);
    show("Body", helicopterBody(paint), {}, &root.transform());
    auto& main = show("MainRotor", helicopterRotor(), kMainRotorAt, &root.transform());
    main.add<RotorSpin>();
    auto& tail = show("TailRotor", helicopterTailRotor(), kTailRotorAt, &root.transform());
    auto& spin = tail.add<RotorSpin>();
    spin.axis = {1, 0, 0};
    spin.degreesPerSecond = 1800.f;
    return root;
}

} // namespace content::art
