// What comes before the level-complete canvas: the star panel with its three stars popping in, the
// rate-us panel after level 4, and the once-only new-car panel after level 5.
#include "content/StoreLinks.h"
#include "content/scenes/gameplay/GameplayParts.h"
#include "content/ui/UiBuild.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/LevelCompletePanel.h"
#include "game/gameplay/StartsPanelRemove.h"
#include "game/gameplay/VX_GamePlayHandler.h"
#include "game/gameplay/starFxController.h"
#include "game/menus/RateUsenable.h"

namespace content::gameplay {
namespace {
constexpr int kStarsSortOrder = 2; // under the end canvases
constexpr int kStars = 3;
constexpr float kStarsShowFor = 2.6f; // seconds from the panel's start to the level-complete canvas
const engine::Color kStarColor{1.f, 0.84f, 0.15f, 1.f};
const engine::Color kTitle{1.f, 0.85f, 0.2f, 1.f};
const engine::Color kDim{0, 0, 0, 0.45f};

// Shows the stars one by one, then takes the star animation away, which lets the level end go on.
engine::AnimatorControllerPtr starsAnimation() {
    static const engine::AnimatorControllerPtr c = [] {
        auto clip = std::make_shared<engine::AnimationClip>("StarsIn", kStarsShowFor, false);
        clip->event(0.05f, "ShowStars", kStars);
        for (int i = 0; i < kStars; ++i) {
            const float t = 0.05f + 0.5f * float(i);
            clip->scale("Star" + std::to_string(i + 1),
                        {{t, {0.2f, 0.2f, 0.2f}}, {t + 0.18f, {1.3f, 1.3f, 1.3f}}, {t + 0.32f, {1, 1, 1}}});
        }
        clip->active("", {{0.f, true}, {kStarsShowFor, false}});
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->addState("StarsIn", clip);
        return controller;
    }();
    return c;
}

void confetti(engine::GameObject& go) {
    auto& ps = go.add<engine::ParticleSystem>();
    ps.startLifetime = 1.6f;
    ps.startSpeed = 300.f;
    ps.startSize = 14.f;
    ps.startColor = kStarColor;
    ps.gravityModifier = 20.f;
    ps.emission.rateOverTime = 40.f;
    ps.shape.angle = 40.f;
    ps.material = engine::makeMaterial("Confetti", engine::Color::white(), engine::BlendMode::Additive);
}

StartsPanelRemove& closeOn(engine::Button& b, engine::GameObject& panel) {
    auto& c = b.gameObject().add<StartsPanelRemove>();
    c.StarPanelClose = &panel;
    b.bindClick(c, "StarClose");
    return c;
}
} // namespace

using ui::Palette;

void buildStarPanels(VX_GamePlayHandler& gp, LevelCompletePanel& complete) {
    auto& canvas = ui::canvas("StarsCanvas", kStarsSortOrder);
    canvas.expand = true; // as the HUD: at least the reference screen, so the panels fit a tall one
    auto& root = canvas.gameObject().transform();

    // The stars, first child the animation the level end waits for.
    auto& stars = ui::stretched(root, "Stars");
    auto& animation = ui::stretched(stars.transform(), "StarAnimation");
    auto& dim =
        ui::stretched(animation.transform(), "Dim").add<engine::Image>(); // edge to edge on any screen
    dim.color = kDim;
    dim.raycastTarget = false;
    ui::label(animation.transform(), "Title", "WELL DONE!", {0.5f, 0.5f}, {0, 150}, {700, 100}, 72,
              engine::TextAnchor::MiddleCenter, kTitle);
    auto& fx = animation.add<starFxController>();
    for (int i = 0; i < kStars; ++i) {
        auto& star = ui::label(animation.transform(), "Star" + std::to_string(i + 1), "*", {0.5f, 0.5f},
                               {-200.f + 200.f * float(i), -10.f}, {180, 180}, 220,
                               engine::TextAnchor::MiddleCenter, kStarColor);
        fx.starFX.push_back(&ui::hidden(star));
    }
    animation.add<engine::Animator>().setController(starsAnimation());
    complete.Stars = &ui::hidden(stars);

    // Rate us, after level 4.
    auto& rate = ui::panel(root, "Rateus", {0.5f, 0.5f}, {0, 0}, {640, 380});
    auto& rt = rate.gameObject().transform();
    ui::label(rt, "Title", "ENJOYING THE RIDE?", {0.5f, 1.f}, {0, -70}, {600, 80}, 46,
              engine::TextAnchor::MiddleCenter, kTitle);
    ui::label(rt, "Text", "Rate Highway Gunner in the store", {0.5f, 1.f}, {0, -150}, {600, 50}, 28);
    auto& rateButton = ui::button(rt, "RateButton", "RATE US", {0.5f, 0.f}, {-130, 80}, {220, 80});
    auto& link = rateButton.gameObject().add<RateUsenable>();
    link.rateUsUrl = links::kOwnStorePage;
    rateButton.bindClick(link, "RateusPanelLinkBtn");
    closeOn(rateButton, rate.gameObject());
    closeOn(ui::button(rt, "LaterButton", "LATER", {0.5f, 0.f}, {130, 80}, {220, 80}, Palette::buttonDark),
            rate.gameObject());
    complete.Rateus = &ui::hidden(rate);

    // The new car, once, after level 5.
    auto& unlock = ui::panel(root, "UnlockNewCar", {0.5f, 0.5f}, {0, 0}, {700, 420});
    auto& ut = unlock.gameObject().transform();
    ui::label(ut, "Title", "NEW CAR UNLOCKED!", {0.5f, 1.f}, {0, -80}, {660, 90}, 54,
              engine::TextAnchor::MiddleCenter, kTitle);
    ui::label(ut, "Text", "It waits for you in the garage", {0.5f, 1.f}, {0, -170}, {600, 50}, 30);
    ui::button(ut, "GarageButton", "TO THE GARAGE", {0.5f, 0.f}, {0, 90}, {320, 90})
        .bindClick(gp, "UnlockCarPanel");
    gp.UnlockNewCar = &ui::hidden(unlock);
    auto& particles = ui::element(root, "UnlockNewCarParticle", {0.5f, 0.f}, {0, 0}, {10, 10});
    confetti(particles);
    gp.UnlockNewCarParticle = &ui::hidden(particles);
}

} // namespace content::gameplay
