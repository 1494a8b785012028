#include "game/enemies/helicopterLight.h"

#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/CarCheck.h"
#include "game/gameplay/LevelCompletePanel.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/shell/NumberFormat.h"
#include "game/shell/SavedState.h"

#include <string>

namespace {
constexpr const char* kOpen = "Open";
constexpr const char* kChange = "Change";
} // namespace

void helicopterLight::describe(engine::Operations<helicopterLight>&) {}

void helicopterLight::start() {
    if (auto* panel = LevelCompletePanel::Instance.get()) FreeCash = panel->Free_Cash.get();
    if (auto* gp = VX_GamePlayHandler::Instacne.get()) {
        if (auto* label = gp->BonusCashInOut.get()) {
            AnimationInOut = label->getComponent<engine::Animator>();
            if (auto* first = label->transform().child(0))
                Bonus = first->gameObject().getComponent<engine::Text>();
        }
        // The escape bar is shown on the level the light fills it on.
        if (auto* bar = gp->heliCopterLevelUI.get()) bar->setActive(escapeLevel());
    }
    tint(DefaultColor);
}

// Only the car's mark counts, and only while the level is still to be won: what the light
// banks after the win would show on the level-complete panel without being paid.
bool helicopterLight::counts(const engine::Collider& other) {
    return other.gameObject().compareTag(kTarget) && !CarCheck::Wingame;
}

bool helicopterLight::escapeLevel() {
    return engine::Prefs::getInt(SavedState::Currentlevel) == CarCheck::kHelicopterEscapeLevel;
}

void helicopterLight::tint(engine::Color c) {
    if (material) material->setColor(kTint, c);
}

void helicopterLight::showCash(bool on) {
    for (auto& c : Cash)
        if (auto* go = c.get()) go->setActive(on);
}

void helicopterLight::onTriggerEnter(engine::Collider& other) {
    if (!counts(other)) return;
    if (escapeLevel()) {
        tint(NewColor);
        return;
    }
    if (auto* a = AnimationInOut.get()) a->setBool(kOpen, true);
    tint(NewColor);
    auto* lit = OnAir.get();
    auto* renderer = lit ? lit->getComponent<engine::MeshRenderer>() : nullptr;
    if (renderer && renderer->enabled()) showCash(true);
}

void helicopterLight::onTriggerStay(engine::Collider& other) {
    if (!counts(other)) return;
    if (escapeLevel()) {
        escapeStep();
        return;
    }
    ++Bonuscash;
    if (auto* b = Bonus.get()) b->text = std::to_string(Bonuscash);
}

void helicopterLight::escapeStep() {
    auto* gp = VX_GamePlayHandler::Instacne.get();
    auto* bar = gp ? gp->levelProgess.get() : nullptr;
    if (!bar) return;
    bar->setValue(bar->value() + kProgressPerStep);
    const float v = bar->value();
    if (v >= kHalfWayFrom && v <= kHalfWayTo && animationOnce) {
        if (auto* a = Level3HeliAnimation.get()) a->setTrigger(kChange);
        animationOnce = false;
    } else if (v == 1.f) { // the bar ends at 1, so it gets there by clamping
        engine::log("0.97");
        // Once: the latch is set again by the win (and a level already won is never won again).
        if (!animationOnce) {
            if (auto* a = Level3HeliAnimation.get()) a->setTrigger(kChange);
            CarCheck::Wingame = true;
            gp->Level3NExt();
            animationOnce = true;
        }
    }
}

void helicopterLight::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag(kTarget)) return;
    if (escapeLevel()) {
        tint(DefaultColor);
        return;
    }
    if (!CarCheck::Wingame) {
        total_bonusCash += Bonuscash;
        if (!FreeCash)
            if (auto* panel = LevelCompletePanel::Instance.get()) FreeCash = panel->Free_Cash.get();
        if (auto* f = FreeCash.get()) f->text = game::formatN0(total_bonusCash);
        if (auto* panel = LevelCompletePanel::Instance.get()) panel->TotalFreecash = total_bonusCash;
    }
    Bonuscash = 0;
    if (auto* a = AnimationInOut.get()) a->setBool(kOpen, false);
    tint(DefaultColor);
    showCash(false);
}
