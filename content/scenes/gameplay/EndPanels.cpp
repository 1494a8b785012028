// The canvases that end a run: game over (restart or menu) and level complete (next level or the
// garage). Both start switched off; the run's controller shows them.
#include "content/scenes/gameplay/GameplayParts.h"
#include "content/ui/UiBuild.h"
#include "game/gameplay/VX_GamePlayHandler.h"

namespace content::gameplay {
namespace {
constexpr int kEndSortOrder = 3;
const engine::Color kBackdrop{0, 0, 0, 0.55f};
const engine::Color kGameOverTitle{1.f, 0.35f, 0.3f, 1.f};
const engine::Color kLevelCompleteTitle{1.f, 0.85f, 0.2f, 1.f};

engine::Canvas& endCanvas(const std::string& name, const std::string& title, engine::Color titleColor) {
    auto& canvas = ui::canvas(name, kEndSortOrder);
    canvas.setEnabled(false);
    auto& root = canvas.gameObject().transform();
    ui::panel(root, "Backdrop", {0.5f, 0.5f}, {0, 0}, {1280, 720}, kBackdrop).raycastTarget = false;
    auto& panel = ui::panel(root, "Panel", {0.5f, 0.5f}, {0, 0}, {620, 420});
    ui::label(panel.gameObject().transform(), "Title", title, {0.5f, 1.f}, {0, -70}, {560, 90}, 60,
              engine::TextAnchor::MiddleCenter, titleColor);
    return canvas;
}
} // namespace

void buildEndPanels(VX_GamePlayHandler& gp) {
    using ui::Palette;
    auto& over = endCanvas("GameOverCanvas", "GAME OVER", kGameOverTitle);
    auto& overPanel = *over.gameObject().transform().find("Panel");
    ui::button(overPanel, "RestartButton", "RESTART", {0.5f, 0.f}, {-140, 80}, {240, 80})
        .bindClick(gp, "RestartGame");
    ui::button(overPanel, "MainMenuButton", "MENU", {0.5f, 0.f}, {140, 80}, {240, 80}, Palette::buttonDark)
        .bindClick(gp, "MainMenu");
    gp.gameoverCanvas = &over;

    auto& done = endCanvas("LevelCompleteCanvas", "LEVEL COMPLETE", kLevelCompleteTitle);
    auto& donePanel = *done.gameObject().transform().find("Panel");
    ui::button(donePanel, "NextLevelButton", "NEXT", {0.5f, 0.f}, {-140, 80}, {240, 80})
        .bindClick(gp, "NextLevel");
    ui::button(donePanel, "GarageButton", "GARAGE", {0.5f, 0.f}, {140, 80}, {240, 80}, Palette::buttonDark)
        .bindClick(gp, "CarMainMenu");
    gp.LevelCompleteCanvas = &done;
}

} // namespace content::gameplay
