// The gameplay camera: the car camera with its three views, starting behind and above the spawn
// point, carrying the bloom and lens flares the graphics options switch by their saved keys.
#include "content/scenes/Props.h"
#include "content/scenes/gameplay/GameplayParts.h"
#include "engine/render/CameraEffect.h"
#include "game/presentation/VX_CarCamera.h"
#include "game/shell/VX_ImageEffects.h"

namespace content::gameplay {
namespace {
const engine::Vector3 kCameraStart{0.f, 3.f, -7.f}; // from the spawn point
const engine::Vector3 kCameraEuler{7.5f, 0.f, 0.f};
constexpr float kCameraFov = 70.f;
constexpr float kLead = 0.f;        // forward lead of the chase view, per second of frame time
constexpr float kChaseLift = 0.35f; // above the car's chase marker
// Bloom for the glows only (muzzle flashes, blasts, lit windows, the sun on chrome): the desert's
// sunlit sand is nearly white and must not glow the land away.
constexpr float kBloomThreshold = 0.97f;
constexpr float kBloomIntensity = 0.3f;
} // namespace

engine::GameObject& buildCameraRig() {
    auto& cam = props::camera("Main Camera", kSpawnPoint + kCameraStart, kCameraEuler, kCameraFov);
    auto& car = cam.add<VX_CarCamera>();
    car.CameraDis = kLead;
    car.camerahight = kChaseLift;
    auto& effects = engine::createObject("VX_ImageEffects").add<VX_ImageEffects>();
    auto& bloom = cam.add<engine::Bloom>();
    bloom.threshold = kBloomThreshold;
    bloom.intensity = kBloomIntensity;
    effects.bloom = &bloom;
    effects.lensFlares = &cam.add<engine::LensFlares>();
    return cam;
}

} // namespace content::gameplay
