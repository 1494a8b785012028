// Scene 2: the loading panel alone: a backdrop, the title, the loading bar and the cut-scene
// picture shown once on the way into level 1, and two buttons to sibling games' store pages.
#include "content/StoreLinks.h"
#include "content/scenes/SceneBuilders.h"
#include "content/ui/UiBuild.h"
#include "engine/render/Camera.h"
#include "game/presentation/Rotators.h"
#include "game/shell/LoadingPanelHandler.h"
#include "game/shell/Product.h"
#include "game/shell/SceneIndex.h"

namespace content {
namespace {
const engine::Color kBackdrop{0.05f, 0.07f, 0.11f, 1.f};
const engine::Color kBar{0.95f, 0.62f, 0.10f, 1.f};
const engine::Color kCutScenePicture{0.18f, 0.10f, 0.08f, 1.f};
} // namespace

void buildLoadingScene() {
    auto& camGo = engine::createObject("LoadingCamera");
    auto& cam = camGo.add<engine::Camera>();
    cam.clearFlags = engine::CameraClearFlags::SolidColor;
    cam.backgroundColor = kBackdrop;

    auto& canvas = ui::canvas("LoadingCanvas", 10);
    canvas.expand = true; // as the menu: at least the reference screen, so the title fits a tall one
    auto& root = canvas.gameObject().transform();
    auto& panel = ui::stretched(root, "LoadingPanel");
    ui::stretched(panel.transform(), "Backdrop").add<engine::Image>().color = kBackdrop;
    auto& picture =
        ui::panel(panel.transform(), "CutSceneLoading", {0.5f, 0.5f}, {0, 0}, {1280, 720}, kCutScenePicture);
    ui::label(picture.gameObject().transform(), "Caption", "THE CHASE BEGINS", {0.5f, 0.5f}, {0, 20},
              {900, 90}, 60);
    picture.gameObject().setActive(false);
    ui::label(panel.transform(), "Title", product::titleCaps(), {0.5f, 0.5f}, {0, 140}, {900, 100}, 70);
    auto& bar =
        ui::fillBar(panel.transform(), "LoadingImageFilled", {0.5f, 0.f}, {0, 120}, {760, 28}, kBar, 0.f);
    ui::label(panel.transform(), "LoadingText", "LOADING...", {0.5f, 0.f}, {0, 170}, {400, 40}, 28);
    // A turning wheel beside the text, so a long load never looks like a frozen screen.
    auto& spinner = ui::panel(panel.transform(), "LoadingSpinner", {0.5f, 0.f}, {105, 170}, {34, 34}, kBar);
    ui::panel(spinner.gameObject().transform(), "SpinnerHub", {0.5f, 0.5f}, {0, 0}, {14, 14}, kBackdrop);
    ui::panel(spinner.gameObject().transform(), "SpinnerNotch", {0.5f, 1.f}, {0, -5}, {6, 10}, kBackdrop);
    spinner.gameObject().add<UIROTATOR>();

    auto& handler = panel.add<LoadingPanelHandler>();
    handler.cutsceneloading = &picture.gameObject();
    handler.loadingImageFilled = &bar;
    handler.time = scenes::kSceneChangeSeconds;
    handler.siblingAppLink1 = links::kSiblingGames[0];
    handler.siblingAppLink2 = links::kSiblingGames[1];
    // Bottom corners: clear of the rectangle banner at the top left and of the loading bar.
    ui::button(panel.transform(), "SiblingApp1", "MORE GAMES", {0.f, 0.f}, {150, 50}, {240, 56},
               ui::Palette::buttonDark, 22)
        .bindClick(handler, "OpenSiblingApp1");
    ui::button(panel.transform(), "SiblingApp2", "MORE GAMES", {1.f, 0.f}, {-150, 50}, {240, 56},
               ui::Palette::buttonDark, 22)
        .bindClick(handler, "OpenSiblingApp2");
}

} // namespace content
