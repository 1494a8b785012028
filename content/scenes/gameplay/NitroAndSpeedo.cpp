// The nitro button above the steering buttons, and the speedometer dial beside them.
#include "content/art/Dials.h"
#include "content/scenes/gameplay/GameplayParts.h"
#include "content/ui/UiBuild.h"
#include "engine/render/CameraEffect.h"
#include "game/combat/My_speedo.h"
#include "game/combat/NosScript.h"

namespace content::gameplay {
namespace {
const engine::Vector2 kNitroAnchor{0.f, 0.f};
const engine::Vector2 kNitroPosition{200, 420}; // over the steering buttons and the tilt layout's missile
const engine::Vector2 kNitroSize{260, 70};
const engine::Color kNitroColour{0.15f, 0.45f, 0.95f, 0.9f};
constexpr int kNitroFont = 32;
constexpr float kBlurAmount = 0.55f;
constexpr int kDialSize = 170, kNeedleLength = 70, kNeedleWidth = 10;
// Where the dial sits on the HUD: right of the steering buttons, left of the guns, over the
// banner at the bottom's middle and under the steering hint. The area holds the dial's pixels
// down to a scale of 0.8.
const engine::Vector2 kDialAt{480, 180};
const engine::Vector2 kDialArea{215, 215};
constexpr float kTopSpeed = 240.f; // km/h at the end of the dial
} // namespace

void buildNitroAndSpeedo(engine::Transform& hudRoot, engine::GameObject& camera) {
    auto& button = ui::button(hudRoot, "NitroButton", "NITRO", kNitroAnchor, kNitroPosition, kNitroSize,
                              kNitroColour, kNitroFont);
    auto& nos = button.gameObject().add<NosScript>();
    button.bindPress(nos, "NosDown").bindRelease(nos, "NosUp");
    auto& blur = camera.add<engine::MotionBlur>();
    blur.blurAmount = kBlurAmount;
    blur.setEnabled(false);
    nos.Script_Instance = &blur;

    auto& area = ui::element(hudRoot, "Speedometer", {0.f, 0.f}, kDialAt, kDialArea);
    auto& speedo = area.add<My_speedo>();
    speedo.dialArea = area.getComponent<engine::RectTransform>();
    speedo.dialTex = art::speedoDial(kDialSize);
    speedo.needleTex = art::speedoNeedle(kNeedleLength, kNeedleWidth);
    speedo.topSpeed = kTopSpeed;
    speedo.stopAngle = -130.f - 90.f; // the needle picture points right; the dial's 0 is straight up
    speedo.topSpeedAngle = 130.f - 90.f;
}

} // namespace content::gameplay
