// The end of an infinity run, on the game-over canvas in place of its usual panel: the cash the
// run earned, a video that doubles it, and the way on (again, or the menu). The run's cash counter
// sits beside it.
#include "content/scenes/gameplay/GameplayParts.h"
#include "content/ui/UiBuild.h"
#include "game/gameplay/InfinityDoubleReward.h"
#include "game/gameplay/InfinityModeObjects.h"
#include "game/gameplay/InfinityRunCash.h"
#include "game/gameplay/VX_GamePlayHandler.h"

namespace content::gameplay {
namespace {
const engine::Color kTitle{0.85f, 0.55f, 1.f, 1.f};
const engine::Color kGold{1.f, 0.82f, 0.25f, 1.f};
const engine::Color kDim{0.75f, 0.78f, 0.85f, 1.f};
const engine::Color kVideo{0.20f, 0.62f, 0.95f, 1.f};
} // namespace

void buildInfinityEndPanel(VX_GamePlayHandler& gp) {
    using ui::Palette;
    engine::createObject("InfinityRunCash").add<InfinityRunCash>();
    auto* canvas = gp.gameoverCanvas.get();
    if (!canvas) return;
    auto& root = canvas->gameObject().transform();

    auto& panel = ui::panel(root, "InfinityEndPanel", {0.5f, 0.5f}, {0, 0}, {660, 470});
    auto& p = panel.gameObject().transform();
    ui::label(p, "Title", "INFINITY RUN OVER", {0.5f, 1.f}, {0, -60}, {620, 80}, 50,
              engine::TextAnchor::MiddleCenter, kTitle)
        .fontStyle = engine::FontStyle::Bold;
    auto& reward = panel.gameObject().add<InfinityDoubleReward>();

    auto& earned = ui::element(p, "Cash2", {0.5f, 1.f}, {0, -150}, {620, 70});
    ui::label(earned.transform(), "Caption", "CASH EARNED", {0.5f, 0.5f}, {-140, 0}, {260, 60}, 28,
              engine::TextAnchor::MiddleRight, kDim);
    reward.single = &ui::label(earned.transform(), "Single", "0", {0.5f, 0.5f}, {130, 0}, {240, 60}, 44,
                               engine::TextAnchor::MiddleLeft, kGold);
    reward.single->fontStyle = engine::FontStyle::Bold;
    auto& doubled = ui::element(p, "Cash1", {0.5f, 1.f}, {0, -150}, {620, 70});
    ui::label(doubled.transform(), "Caption", "DOUBLED!", {0.5f, 0.5f}, {-140, 0}, {260, 60}, 28,
              engine::TextAnchor::MiddleRight, kDim);
    reward.Double = &ui::label(doubled.transform(), "Double", "0", {0.5f, 0.5f}, {130, 0}, {240, 60}, 44,
                               engine::TextAnchor::MiddleLeft, kGold);
    reward.Double->fontStyle = engine::FontStyle::Bold;
    doubled.setActive(false);
    reward.Cash1 = &doubled;
    reward.Cash2 = &earned;

    auto& twice = ui::button(p, "DoubleButton", "WATCH VIDEO: DOUBLE IT", {0.5f, 0.5f}, {0, -10}, {440, 90},
                             kVideo, 28);
    twice.bindClick(reward, "InfinityDoubleRewards");
    reward.Button = &twice.gameObject();

    ui::button(p, "RestartButton", "AGAIN", {0.5f, 0.f}, {-140, 70}, {240, 84}).bindClick(gp, "RestartGame");
    ui::button(p, "MainMenuButton", "MENU", {0.5f, 0.f}, {140, 70}, {240, 84}, Palette::buttonDark)
        .bindClick(gp, "MainMenu");

    // The canvas's object stays on while the canvas is off, so the switches run all the time.
    root.gameObject().add<ShowInInfinity>().target = &panel.gameObject();
    if (auto* usual = root.find("Panel"))
        root.gameObject().add<HideInInfinity>().target = &usual->gameObject();
}

} // namespace content::gameplay
