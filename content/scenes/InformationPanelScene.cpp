// Scene 3: the message overlay, loaded on top of the current scene.
#include "content/scenes/SceneBuilders.h"
#include "content/ui/UiBuild.h"

namespace content {

void buildInformationPanelScene() {
    auto& canvas = ui::canvas("InformationPanel", 20);
    auto& root = canvas.gameObject().transform();
    ui::panel(root, "Backdrop", {0.5f, 0.5f}, {0, 0}, {1280, 720}, {0, 0, 0, 0.5f});
    auto& panel = ui::panel(root, "MessagePanel", {0.5f, 0.5f}, {0, 0}, {640, 300});
    ui::label(panel.gameObject().transform(), "MessageTitle", "INFORMATION", {0.5f, 1.f}, {0, -50}, {560, 60},
              40);
    ui::label(panel.gameObject().transform(), "MessageText", "", {0.5f, 0.5f}, {0, 0}, {560, 100}, 28);
    ui::button(panel.gameObject().transform(), "OkButton", "OK", {0.5f, 0.f}, {0, 50}, {180, 64});
}

} // namespace content
