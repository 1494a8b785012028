// Scene 4: the intro cut scene. A waiting camera looks at the empty road until the scene is
// ready; then the cars come on and race past the cut-scene camera for 24 seconds.
#include "content/scenes/Props.h"
#include "content/scenes/SceneBuilders.h"
#include "content/templates/Cars.h"
#include "content/ui/UiBuild.h"
#include "game/presentation/CutSceneDrive.h"
#include "game/shell/sceneshift.h"

namespace content {
namespace {
struct Actor {
    const char* name;
    engine::Vector3 start;
    float speed;
    art::CarShape shape;
    engine::Color paint;
};
const Actor kActors[] = {
    {"HeroCar", {1.75f, 0.f, -40.f}, 26.f, art::CarShape::Sports, {0.85f, 0.12f, 0.10f, 1.f}},
    {"EnemyCar1", {-1.75f, 0.f, -60.f}, 27.f, art::CarShape::Muscle, {0.15f, 0.15f, 0.17f, 1.f}},
    {"EnemyCar2", {-5.25f, 0.f, -75.f}, 27.5f, art::CarShape::Suv, {0.15f, 0.15f, 0.17f, 1.f}},
    {"Truck", {5.25f, 0.f, 30.f}, 14.f, art::CarShape::Van, {0.9f, 0.9f, 0.9f, 1.f}},
};
constexpr int kRoadPieces = 10;
const engine::Vector3 kWaitingCamera{8.f, 6.f, -20.f};
// The cut-scene camera rides along beside the hero car, looking back at the pursuers closing in.
const engine::Vector3 kCutSceneCamera{9.f, 3.5f, -32.f};
const engine::Vector3 kCutSceneCameraEuler{8.f, -150.f, 0.f};
constexpr float kCameraSpeed = 26.f;
const engine::Color kCaptionBand{0.f, 0.f, 0.f, 0.6f};
} // namespace

void buildCutSceneScene() {
    props::daylight({35, 60, 0});
    for (int i = 0; i < kRoadPieces; ++i)
        props::roadPiece("Road" + std::to_string(i), -100.f + props::kPieceLength * float(i), unsigned(i));

    auto& waiting = props::camera("WaitingCamera", kWaitingCamera, {15, -20, 0});

    auto& actors = engine::createObject("CutSceneActors");
    for (const auto& a : kActors) {
        auto& car = props::carModel(a.name, {a.shape, a.paint}, a.start, &actors.transform());
        car.add<CutSceneDrive>().speed = a.speed;
    }
    auto& cutCam =
        props::camera("CutSceneCamera", kCutSceneCamera, kCutSceneCameraEuler, 50.f, &actors.transform());
    // Driven along the road, not along its own view.
    auto& rig = engine::createObject("CutSceneRig", &actors.transform());
    cutCam.transform().setParent(&rig.transform(), true);
    rig.add<CutSceneDrive>().speed = kCameraSpeed;
    // The caption sits on a dark band, so it reads over sky, road and cars alike.
    auto& caption = ui::canvas("CutSceneCaption", 1, &actors.transform());
    caption.expand = true; // as the HUD: at least the reference screen, so the band fits a tall one
    auto& captionRoot = caption.gameObject().transform();
    auto& band = ui::panel(captionRoot, "CaptionBand", {0.5f, 0.f}, {0, 80}, {1100, 76}, kCaptionBand);
    band.raycastTarget = false;
    ui::label(band.gameObject().transform(), "Caption", "They took the city. Take it back.", {0.5f, 0.5f},
              {0, 0}, {1080, 70}, 36)
        .fontStyle = engine::FontStyle::Bold;
    auto& skip = ui::button(captionRoot, "SkipButton", "SKIP  >", {1.f, 1.f}, {-130, -60}, {200, 76},
                            ui::Palette::buttonDark, 30);
    skip.gameObject().setActive(false);
    actors.setActive(false);

    auto& shift = engine::createObject("CutScene").add<sceneshift>();
    shift.objects = {&actors};
    shift.camera1 = &waiting;
    shift.skipButton = &skip.gameObject();
    skip.bindClick(shift, "Skip");
}

} // namespace content
