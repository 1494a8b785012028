#include "game/combat/My_speedo.h"

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/VX_PlayerHandler.h"

#include <cmath>

float My_speedo::needleAngle() const {
    const float t = topSpeed > 0.f ? engine::clamp01(speed / topSpeed) : 0.f;
    return engine::lerp(stopAngle, topSpeedAngle, t);
}

void My_speedo::update() {
    // The dial shows the car it belongs to: the player's car of this run.
    if (auto* handler = VX_PlayerHandler::Instance.get())
        if (auto* car = handler->carController.get()) speed = car->speed;
}

void My_speedo::onGUI() {
    // It is part of the driving HUD: when the HUD's canvas is switched off (the end panels), so is it.
    if (const auto* hud = getComponentInParent<engine::Canvas>(); hud && !hud->enabled()) return;
    // Nor over the pause panel, whose buttons it would cover.
    if (const auto* run = VX_GamePlayHandler::Instance.get(); run && run->paused) return;
    const auto* dial = dialTex.get();
    const auto* needle = needleTex.get();
    if (!dial || !needle) return;
    if (const auto* area = dialArea.get()) {
        // The element's centre, from screen space (y up) to GUI space (y down), in whole pixels.
        const engine::Vector2 mid = area->screenRect().center();
        dialPos = {std::round(mid.x) - float(dial->width / 2),
                   std::round(float(engine::Screen::height()) - mid.y) - float(dial->height / 2)};
    }
    engine::GUI::drawTexture({dialPos.x, dialPos.y, float(dial->width), float(dial->height)}, dialTex);
    const engine::Vector2 centre{dialPos.x + float(dial->width / 2), dialPos.y + float(dial->height / 2)};
    const auto saved = engine::GUI::matrix();
    engine::GUIUtility::rotateAroundPivot(needleAngle(), centre);
    engine::GUI::drawTexture(
        {centre.x, centre.y - float(needle->height) * 0.5f, float(needle->width), float(needle->height)},
        needleTex);
    engine::GUI::setMatrix(saved);
}
