// What the searchlight shows on the HUD: the bonus cash popping in under the cash label while the
// car is in the light, and the escape level's progress bar; both on dark backings.
#include "content/scenes/gameplay/GameplayParts.h"
#include "content/ui/UiBuild.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/VX_GamePlayHandler.h"

#include <memory>
#include <tuple>

namespace content::gameplay {
namespace {
const engine::Color kBonusColour{0.45f, 1.f, 0.5f, 1.f};
const engine::Color kProgressColour{0.35f, 0.8f, 1.f, 1.f};
constexpr float kPopFor = 0.25f;  // seconds
constexpr float kClosed = 0.001f; // the texts' scale as they go

// The label's two texts pop in when the car enters the light and shrink away when it leaves.
engine::AnimatorControllerPtr popInOut() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "BonusCashInOut";
    c->parameter("Open", engine::ParameterType::Bool);
    auto shut = std::make_shared<engine::AnimationClip>("BonusShut", kPopFor);
    auto open = std::make_shared<engine::AnimationClip>("BonusOpen", kPopFor);
    for (const char* part : {"BonusAmount", "BonusCaption"}) {
        shut->scale(part, {{0.f, {1.f, 1.f, 1.f}}, {kPopFor, {kClosed, kClosed, 1.f}}});
        shut->active(part, {{0.f, true}, {kPopFor, false}});
        open->scale(
            part,
            {{0.f, {kClosed, kClosed, 1.f}}, {kPopFor * 0.7f, {1.15f, 1.15f, 1.f}}, {kPopFor, {1, 1, 1}}});
        open->active(part, {{0.f, true}});
    }
    const int closed = c->addState("Closed", shut), opened = c->addState("Open", open);
    c->transition(closed, opened, {{"Open", engine::ConditionMode::If, 0.f}});
    c->transition(opened, closed, {{"Open", engine::ConditionMode::IfNot, 0.f}});
    return c;
}
} // namespace

void buildHelicopterHud(engine::Transform& root, VX_GamePlayHandler& gp) {
    // Under the cash label. Its first child is the amount the light has paid in this stay; each text
    // carries its own dark backing (drawn first, so beneath it), which pops with it, so the two read
    // as one dark strip over the bright fields of the green country.
    auto& bonus = ui::element(root, "BonusCash", {0.f, 1.f}, {140, -206}, {260, 44});
    for (auto [name, text, x, font] :
         {std::tuple{"BonusAmount", "0", 65.f, 36}, {"BonusCaption", "BONUS $", -65.f, 22}}) {
        auto& part = ui::panel(bonus.transform(), name, {0.5f, 0.5f}, {x, 0}, {130, 44});
        part.raycastTarget = false;
        auto& t = part.gameObject().add<engine::Text>();
        t.text = text;
        t.fontSize = font;
        t.alignment = engine::TextAnchor::MiddleCenter;
        t.color = kBonusColour;
        t.raycastTarget = false;
        ui::hidden(t);
    }
    static const auto popping = popInOut();
    bonus.add<engine::Animator>().setController(popping);
    gp.BonusCashInOut = &bonus;

    // The escape bar on a dark strip under the enemy bar: the searchlight shows it on the level it
    // fills it on.
    auto& escape = ui::panel(root, "HelicopterLevelUI", {0.5f, 1.f}, {0, -100}, {420, 36});
    escape.raycastTarget = false;
    auto& strip = escape.gameObject().transform();
    ui::label(strip, "EscapeCaption", "HOLD THE LIGHT", {0.5f, 0.5f}, {-110, 0}, {180, 36}, 20,
              engine::TextAnchor::MiddleRight);
    auto& back = ui::panel(strip, "LevelProgress", {0.5f, 0.5f}, {95, 0}, {210, 20}, ui::Palette::barBack);
    back.raycastTarget = false;
    auto& fill = ui::stretched(back.gameObject().transform(), "Fill");
    auto& fillImage = fill.add<engine::Image>();
    fillImage.color = kProgressColour;
    fillImage.raycastTarget = false;
    auto& slider = back.gameObject().add<engine::Slider>();
    slider.fillRect = fill.getComponent<engine::RectTransform>();
    slider.setInteractable(false);
    slider.setValue(0.f);
    gp.levelProgess = &slider;
    gp.heliCopterLevelUI = &ui::hidden(escape);
}

} // namespace content::gameplay
