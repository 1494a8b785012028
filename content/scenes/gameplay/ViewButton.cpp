// The view button at the top right, under the dashboard: third person, top, hood, in turn.
#include "content/scenes/gameplay/GameplayParts.h"
#include "content/ui/UiBuild.h"
#include "game/presentation/VX_CarCamera.h"

namespace content::gameplay {
namespace {
const engine::Vector2 kAnchor{1.f, 1.f};
const engine::Vector2 kPosition{-75, -150};
const engine::Vector2 kSize{110, 64};
constexpr int kFontSize = 24;
} // namespace

engine::GameObject* buildViewButton(engine::Transform& hudRoot, engine::GameObject& camera) {
    auto* carCamera = camera.getComponent<VX_CarCamera>();
    if (!carCamera) return nullptr;
    auto& button = ui::button(hudRoot, "ViewButton", "VIEW", kAnchor, kPosition, kSize,
                              ui::Palette::buttonDark, kFontSize);
    button.bindClick(*carCamera, "ChangeCamera");
    return &button.gameObject();
}

} // namespace content::gameplay
