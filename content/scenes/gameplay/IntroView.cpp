// The run's opening view: while the count-in runs, a camera swings round the player's car from its
// front quarter to behind it, where the car camera waits, and then hands over (at once on level 2).
// It draws over the car camera, which keeps running underneath so the handover does not jump.
#include "content/scenes/gameplay/GameplayParts.h"
#include "engine/render/Camera.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/presentation/CamAni.h"
#include "game/presentation/ShowcaseRigs.h"

namespace content::gameplay {
namespace {
constexpr float kFieldOfView = 55.f;
constexpr float kFarPlane = 600.f;
constexpr float kRadius = 7.5f, kHeight = 2.8f, kLookHeight = 0.7f;
constexpr float kStartAngle = 140.f; // degrees round the car, 0 = straight behind it
} // namespace

void buildIntroView(VX_GamePlayHandler& gp, engine::GameObject& camera, engine::GameObject* afterIntro) {
    auto& intro = engine::createObject("IntroCamera");
    auto& view = intro.add<engine::Camera>();
    view.fieldOfView = kFieldOfView;
    view.farClipPlane = kFarPlane;
    if (auto* under = camera.getComponent<engine::Camera>()) {
        view.depth = under->depth + 1.f;
        view.keepWidth = under->keepWidth; // framed as the car camera it hands over to
    }
    auto& swing = intro.add<cam_routation>();
    swing.targetTag = "Player";
    swing.radius = kRadius;
    swing.height = kHeight;
    swing.lookHeight = kLookHeight;
    swing.angle = kStartAngle;
    swing.speed = -kStartAngle / CamAni::kIntroSeconds; // behind the car as the intro ends
    auto& ani = intro.add<CamAni>();
    ani.camenable = &camera;
    ani.enablekro = afterIntro;
    if (afterIntro) afterIntro->setActive(false);
    intro.setActive(false);
    gp.ObjectsToEnable.push_back(&intro);
}

} // namespace content::gameplay
