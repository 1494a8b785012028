// The on-screen steering: hold the left or right button at the bottom left to change lanes. They
// show only with button steering.
#include "content/scenes/gameplay/GameplayParts.h"
#include "content/ui/UiBuild.h"
#include "game/gameplay/CarControls.h"

namespace content::gameplay {
namespace {
const engine::Vector2 kButtonSize{150, 150};
const engine::Vector2 kLeftAt{110, 110};
const engine::Vector2 kRightAt{290, 110};
constexpr int kArrowFontSize = 70;
} // namespace

void buildSteeringButtons(engine::Transform& root) {
    using ui::Palette;
    auto& controls = root.gameObject().add<CarControls>();
    auto& left = ui::button(root, "SteerLeft", "<", {0.f, 0.f}, kLeftAt, kButtonSize, Palette::buttonDark,
                            kArrowFontSize);
    left.bindPress(controls, "SteerLeftDown").bindRelease(controls, "SteerLeftUp");
    auto& right = ui::button(root, "SteerRight", ">", {0.f, 0.f}, kRightAt, kButtonSize, Palette::buttonDark,
                             kArrowFontSize);
    right.bindPress(controls, "SteerRightDown").bindRelease(controls, "SteerRightUp");
    controls.steerLeft = &left.gameObject();
    controls.steerRight = &right.gameObject();
}

} // namespace content::gameplay
