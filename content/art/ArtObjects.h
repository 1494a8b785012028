#pragma once
// Objects that show the art kit's meshes, all in one shared vertex-colour material so pieces under
// a StaticBatch merge into a single draw.
#include "content/art/Scenery.h"
#include "content/art/Vehicles.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"

#include <string>

namespace content::art {

engine::MaterialPtr vertexColourMaterial();
// An object showing `mesh` at a local position and rotation.
engine::GameObject& show(const std::string& name, engine::MeshPtr mesh, engine::Vector3 position = {},
                         engine::Transform* parent = nullptr, engine::Quaternion rotation = {});
// A soft shadow on the road under a vehicle of `size` (width, height, length): dark under its
// middle and fading to nothing a little past its outline.
engine::GameObject& blobShadow(engine::Transform& vehicle, engine::Vector3 size);
// A helicopter with its "Body", spinning "MainRotor" and "TailRotor" children.
engine::GameObject& helicopter(const std::string& name, engine::Color paint, engine::Vector3 position,
                               engine::Transform* parent = nullptr);

} // namespace content::art
