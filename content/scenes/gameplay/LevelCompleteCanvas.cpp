// The level-complete canvas: the level's cash and bonus, the double-cash offer with its three
// states, the garage prompt of some levels, and (once the car has stopped) next level, garage
// and menu.
#include "content/scenes/gameplay/GameplayParts.h"
#include "content/ui/UiBuild.h"
#include "game/gameplay/LevelCompletePanel.h"
#include "game/gameplay/StartsPanelRemove.h"
#include "game/gameplay/VX_GamePlayHandler.h"

namespace content::gameplay {
namespace {
const engine::Color kLevelCompleteTitle{1.f, 0.85f, 0.2f, 1.f};
const engine::Color kDoubled{0.4f, 1.f, 0.45f, 1.f};
const engine::Color kNoVideo{1.f, 0.55f, 0.45f, 1.f};
// The offer button and both result labels share this place and size, so whichever one is on fills
// the same slot; more than one on at once would overlap.
const engine::Vector2 kOfferAt{0, -290};
const engine::Vector2 kOfferSize{420, 70};
} // namespace

using ui::Palette;

// Builds the canvas through endCanvas, which hands it back in done; the prompt below is built on
// that canvas's object, so done must be set by then. Clicks are bound by method name, so renaming
// a handler means changing its string here too. The returned component lives on the panel's
// object.
LevelCompletePanel& buildLevelCompleteCanvas(VX_GamePlayHandler& gp) {
    engine::Canvas* done = nullptr;
    auto& panel = endCanvas("LevelCompleteCanvas", "LEVEL COMPLETE", kLevelCompleteTitle, done);
    auto& p = panel.gameObject().add<LevelCompletePanel>();
    p.Total_Cash = &valueRow(panel, "TotalCash", "LEVEL CASH", -140);
    p.Free_Cash = &valueRow(panel, "FreeCash", "BONUS", -200);

    // Made with an empty caption because it carries two texts of its own: the fixed wording on the
    // left and the amount, kept in Double_Cash, on the right.
    auto& before =
        ui::button(panel, "DoubleCashButton", "", {0.5f, 1.f}, kOfferAt, kOfferSize, Palette::health);
    before.bindClick(p, "DoubCashInCurrency");
    ui::label(before.gameObject().transform(), "Text", "WATCH VIDEO:  x2", {0.f, 0.5f}, {130, 0}, {240, 50},
              26, engine::TextAnchor::MiddleCenter, Palette::textDark);
    p.Double_Cash = &ui::label(before.gameObject().transform(), "DoubleCash", "0", {1.f, 0.5f}, {-80, 0},
                               {150, 50}, 30, engine::TextAnchor::MiddleCenter, Palette::textDark);
    // Of the three offer states only the button starts visible; the two results are built hidden,
    // and the panel component holds all three to switch between them.
    p.BeforeReward = &before.gameObject();
    p.AfterReward = &ui::hidden(ui::label(panel, "CashDoubled", "CASH DOUBLED!", {0.5f, 1.f}, kOfferAt,
                                          kOfferSize, 34, engine::TextAnchor::MiddleCenter, kDoubled));
    p.AfterRewardFailed = &ui::hidden(ui::label(panel, "NoVideo", "NO VIDEO RIGHT NOW", {0.5f, 1.f}, kOfferAt,
                                                kOfferSize, 30, engine::TextAnchor::MiddleCenter, kNoVideo));

    // Centres 215 apart with buttons 200 wide leave 15 between neighbours, so a wider button needs
    // a wider step.
    auto& buttons = endButtons(panel);
    ui::button(buttons, "NextLevelButton", "NEXT", {0.5f, 0.5f}, {-215, 0}, {200, 80})
        .bindClick(gp, "NextLevel");
    ui::button(buttons, "GarageButton", "GARAGE", {0.5f, 0.5f}, {0, 0}, {200, 80}, Palette::buttonDark)
        .bindClick(gp, "CarMainMenu");
    ui::button(buttons, "MainMenuButton", "MENU", {0.5f, 0.5f}, {215, 0}, {200, 80}, Palette::buttonDark)
        .bindClick(gp, "MainMenu");
    gp.LevelCompleteCanvas = done;

    // The garage prompt of levels 10, 20, 30 and 35, over the right of the panel.
    auto& root = done->gameObject().transform();
    // A child of the canvas and not of the panel, so its place is measured from the canvas's right
    // edge; being created after the panel, it draws on top.
    auto& prompt = ui::panel(root, "GotoGarage", {1.f, 0.5f}, {-150, 0}, {260, 300});
    auto& pt = prompt.gameObject().transform();
    ui::label(pt, "Text", "NEW CARS\nIN THE\nGARAGE", {0.5f, 1.f}, {0, -80}, {240, 130}, 30,
              engine::TextAnchor::MiddleCenter, kLevelCompleteTitle);
    ui::button(pt, "GoButton", "GARAGE", {0.5f, 0.f}, {0, 90}, {200, 70}).bindClick(gp, "CarMainMenu");
    auto& close =
        ui::button(pt, "CloseButton", "X", {1.f, 1.f}, {-26, -26}, {44, 44}, Palette::buttonDark, 24);
    // Sits on the X button but acts on the whole prompt, which it is given here.
    auto& closer = close.gameObject().add<StartsPanelRemove>();
    closer.StarPanelClose = &prompt.gameObject();
    close.bindClick(closer, "StarClose");
    gp.GotoGarage = &ui::hidden(prompt);
    return p;
}

} // namespace content::gameplay
