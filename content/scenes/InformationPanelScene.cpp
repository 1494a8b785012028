// Scene 3: the message overlay, loaded on top of the current scene. One message shows at a time;
// OK closes the overlay.
#include "content/scenes/SceneBuilders.h"
#include "content/ui/UiBuild.h"
#include "game/menus/InformationDetails.h"

namespace content {
namespace {
constexpr int kOverlaySortOrder = 20;
const engine::Color kVeil{0, 0, 0, 0.6f};
const engine::Color kPanel{0.08f, 0.10f, 0.14f, 0.97f};
const engine::Color kTitleColour{1.f, 0.82f, 0.25f, 1.f};
const engine::Vector2 kPanelSize{680, 320};

engine::GameObject& message(engine::Transform& panel, const char* name, const char* title, const char* text) {
    auto& go = ui::stretched(panel, name);
    ui::label(go.transform(), "Title", title, {0.5f, 1.f}, {0, -55}, {620, 60}, 40,
              engine::TextAnchor::MiddleCenter, kTitleColour);
    ui::label(go.transform(), "Text", text, {0.5f, 0.5f}, {0, 10}, {620, 110}, 26);
    return ui::hidden(go);
}
} // namespace

void buildInformationPanelScene() {
    auto& canvas = ui::canvas("InformationPanel", kOverlaySortOrder);
    canvas.expand = true; // as the menu under it: at least the reference screen, so the card fits
    auto& root = canvas.gameObject().transform();
    ui::stretched(root, "Backdrop").add<engine::Image>().color = kVeil; // the whole screen, any shape
    auto& panel =
        ui::panel(root, "MessagePanel", {0.5f, 0.5f}, {0, 0}, kPanelSize, kPanel).gameObject().transform();
    auto& details = canvas.gameObject().add<InformationDetails>();
    details.PSuccess = &message(panel, "PSuccess", "INFINITY MODE UNLOCKED",
                                "Tap INFINITY and drive on for as long as your car holds out.");
    details.infinite = &message(panel, "Infinite", "INFINITY MODE",
                                "Watch a short video to unlock infinity mode for this visit.");
    details.notEnoughMoney = &message(panel, "NotEnoughMoney", "NOT ENOUGH CASH",
                                      "Win levels or watch a video for free cash, then come back.");
    details.noInternet = &message(panel, "NoInternet", "NO CONNECTION",
                                  "Videos need an internet connection. Please try again later.");
    ui::button(panel, "OkButton", "OK", {0.5f, 0.f}, {0, 55}, {180, 64}).bindClick(details, "Close");
}

} // namespace content
