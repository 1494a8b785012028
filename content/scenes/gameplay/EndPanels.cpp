// The canvases that end a run. Game over: the level lost, the cash of the run, and (once the car
// has stopped) restart, skip level and menu. The level-complete canvas and the star, rate-us and
// new-car panels before it are in LevelCompleteCanvas.cpp and StarPanels.cpp.
#include "content/scenes/gameplay/GameplayParts.h"
#include "content/ui/UiBuild.h"
#include "game/gameplay/LevelFailPanel.h"
#include "game/gameplay/VX_GameOverPanel.h"
#include "game/gameplay/VX_GamePlayHandler.h"

namespace content::gameplay {
namespace {
constexpr int kEndSortOrder = 3;
const engine::Color kBackdrop{0, 0, 0, 0.6f};
const engine::Color kGameOverTitle{1.f, 0.35f, 0.3f, 1.f};
const engine::Color kValue{1.f, 0.85f, 0.25f, 1.f};
const engine::Vector2 kPanelSize{680, 480};
} // namespace

using ui::Palette;

engine::Transform& endCanvas(const std::string& name, const std::string& title, engine::Color titleColor,
                             engine::Canvas*& canvasOut) {
    auto& canvas = ui::canvas(name, kEndSortOrder);
    canvas.expand = true; // as the HUD: at least the reference screen, so the panel fits a tall one
    canvas.setEnabled(false);
    canvasOut = &canvas;
    auto& root = canvas.gameObject().transform();
    // Edge to edge on any screen, a wide phone's too.
    auto& backdrop = ui::stretched(root, "Backdrop").add<engine::Image>();
    backdrop.color = kBackdrop;
    backdrop.raycastTarget = false;
    auto& panel = ui::panel(root, "Panel", {0.5f, 0.5f}, {0, 0}, kPanelSize);
    ui::label(panel.gameObject().transform(), "Title", title, {0.5f, 1.f}, {0, -60}, {620, 80}, 58,
              engine::TextAnchor::MiddleCenter, titleColor);
    return panel.gameObject().transform();
}

engine::Text& valueRow(engine::Transform& panel, const std::string& name, const std::string& caption,
                       float y) {
    ui::label(panel, name + "Caption", caption, {0.5f, 1.f}, {-165, y}, {300, 50}, 30,
              engine::TextAnchor::MiddleRight);
    return ui::label(panel, name, "0", {0.5f, 1.f}, {130, y}, {220, 50}, 36, engine::TextAnchor::MiddleLeft,
                     kValue);
}

engine::Transform& endButtons(engine::Transform& panel) {
    auto& row = ui::element(panel, "Buttons", {0.5f, 0.f}, {0, 70}, {640, 90});
    panel.gameObject().add<VX_GameOverPanel>().content = &row;
    row.setActive(false); // up once the car has stopped
    return row.transform();
}

void buildEndPanels(VX_GamePlayHandler& gp) {
    engine::Canvas* over = nullptr;
    auto& panel = endCanvas("GameOverCanvas", "GAME OVER", kGameOverTitle, over);
    auto& fail = panel.gameObject().add<LevelFailPanel>();
    fail.Current_Level = &valueRow(panel, "CurrentLevel", "LEVEL", -140);
    fail.Total_Cash = &valueRow(panel, "TotalCash", "CASH EARNED", -200);
    fail.Free_Cash = &valueRow(panel, "FreeCash", "BONUS", -260);
    auto& buttons = endButtons(panel);
    ui::button(buttons, "RestartButton", "RESTART", {0.5f, 0.5f}, {-215, 0}, {200, 80})
        .bindClick(gp, "RestartGame");
    auto& skip = ui::button(buttons, "SkipLevelButton", "", {0.5f, 0.5f}, {0, 0}, {200, 80}, Palette::health);
    skip.bindClick(fail, "NextLevel1");
    ui::label(skip.gameObject().transform(), "Text", "SKIP  >", {0.5f, 0.5f}, {0, 12}, {190, 40}, 28,
              engine::TextAnchor::MiddleCenter, Palette::textDark);
    fail.Next_Level = &ui::label(skip.gameObject().transform(), "NextLevel", "", {0.5f, 0.5f}, {0, -20},
                                 {190, 30}, 20, engine::TextAnchor::MiddleCenter, Palette::textDark);
    ui::button(buttons, "MainMenuButton", "MENU", {0.5f, 0.5f}, {215, 0}, {200, 80}, Palette::buttonDark)
        .bindClick(gp, "MainMenu");
    gp.gameoverCanvas = over;

    auto& complete = buildLevelCompleteCanvas(gp);
    buildStarPanels(gp, complete);
}

} // namespace content::gameplay
