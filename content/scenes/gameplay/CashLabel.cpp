// The player's cash at the top left, under the level label, with group separators, on a dark
// backing so it reads over every theme's scenery (the city's lit windows and billboards too).
#include "content/scenes/gameplay/GameplayParts.h"
#include "content/ui/UiBuild.h"
#include "engine/services/KeepClearOfAds.h"
#include "game/gameplay/HudLabels.h"

namespace content::gameplay {
namespace {
const engine::Vector2 kAnchor{0.f, 1.f};
const engine::Color kCashColour{1.f, 0.85f, 0.25f, 1.f};
} // namespace

void buildCashLabel(engine::Transform& hudRoot) {
    ui::panel(hudRoot, "CashBacking", kAnchor, {125, -156}, {230, 44}).raycastTarget = false;
    ui::label(hudRoot, "CashIcon", "$", kAnchor, {30, -156}, {30, 40}, 30, engine::TextAnchor::MiddleCenter,
              kCashColour)
        .gameObject()
        .add<engine::KeepClearOfAds>();
    auto& cash = ui::label(hudRoot, "CashAmount", "0", kAnchor, {140, -156}, {180, 40}, 28,
                           engine::TextAnchor::MiddleLeft, kCashColour);
    cash.gameObject().add<UpdateCash>().CashUpdate = &cash;
    cash.gameObject().add<engine::KeepClearOfAds>();
}

} // namespace content::gameplay
