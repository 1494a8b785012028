// The gameplay camera: behind and above the spawn point, chasing the player's car, carrying the
// bloom and lens flares the graphics options switch by their saved keys.
#include "content/scenes/Props.h"
#include "content/scenes/gameplay/GameplayParts.h"
#include "engine/render/CameraEffect.h"
#include "game/presentation/ChaseCamera.h"
#include "game/shell/VX_ImageEffects.h"

namespace content::gameplay {
namespace {
const engine::Vector3 kCameraStart{0.f, 4.2f, -9.5f}; // from the spawn point
const engine::Vector3 kCameraEuler{12.f, 0.f, 0.f};
constexpr float kCameraFov = 62.f;
} // namespace

engine::GameObject& buildCameraRig() {
    auto& cam = props::camera("Main Camera", kSpawnPoint + kCameraStart, kCameraEuler, kCameraFov);
    cam.add<ChaseCamera>();
    auto& effects = engine::createObject("VX_ImageEffects").add<VX_ImageEffects>();
    effects.bloom = &cam.add<engine::Bloom>();
    effects.lensFlares = &cam.add<engine::LensFlares>();
    return cam;
}

} // namespace content::gameplay
