// The player's health at the top left: a slider the car's health fills, with its label.
#include "content/scenes/gameplay/GameplayParts.h"
#include "content/ui/UiBuild.h"
#include "engine/services/KeepClearOfAds.h"
#include "engine/ui/Slider.h"
#include "game/combat/Health_Bar.h"
#include "game/gameplay/VX_GamePlayHandler.h"

namespace content::gameplay {
namespace {
const engine::Vector2 kAt{190, -40};
const engine::Vector2 kSize{320, 26};
const engine::Color kFrame{0.02f, 0.02f, 0.03f, 0.9f};
const engine::Vector2 kLabelAt{70, -74};
const engine::Vector2 kLabelSize{120, 28};
} // namespace

void buildHealthBar(engine::Transform& root, VX_GamePlayHandler& gp) {
    using ui::Palette;
    auto& back = ui::panel(root, "HealthBar", {0.f, 1.f}, kAt, kSize, Palette::barBack);
    back.raycastTarget = false;
    auto& frame = ui::panel(back.gameObject().transform(), "Frame", {0.5f, 0.5f}, {0, 0},
                            kSize + engine::Vector2{6, 6}, kFrame);
    frame.raycastTarget = false;
    frame.gameObject().transform().setAsFirstSibling();
    auto& fill = ui::stretched(back.gameObject().transform(), "Fill");
    auto& fillImage = fill.add<engine::Image>();
    fillImage.color = Palette::health;
    fillImage.raycastTarget = false;
    auto& slider = back.gameObject().add<engine::Slider>();
    slider.fillRect = fill.getComponent<engine::RectTransform>();
    slider.setInteractable(false); // it shows the health; the player does not set it
    slider.setValue(1.f);
    back.gameObject().add<Health_Bar>().slider = &slider;
    gp.healthBar = &back.gameObject();
    back.gameObject().add<engine::KeepClearOfAds>(); // the player reads it while paused too
    // A dark backing, so the label reads over a bright sky too.
    ui::panel(root, "HealthLabelBacking", {0.f, 1.f}, kLabelAt, kLabelSize).raycastTarget = false;
    ui::label(root, "HealthLabel", "HEALTH", {0.f, 1.f}, kLabelAt, kLabelSize, 20)
        .gameObject()
        .add<engine::KeepClearOfAds>();
}

} // namespace content::gameplay
