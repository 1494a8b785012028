// The consent a fresh install asks for before anything else: it covers the whole menu until the
// player accepts; "read more" opens the policy page.
#include "content/scenes/mainmenu/MainMenuParts.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/shell/Product.h"

namespace content::mainmenu {

// Lays the consent out on a canvas of its own instead of using modal(), so that it can carry its
// own sort order, kPrivacySort, and a veil of 92 percent opacity.
void buildPrivacyPanel(VX_MainMenuHandler& menu) {
    using ui::Palette;
    auto& canvas = menuCanvas("PrivacyPolicyPanel", kPrivacySort);
    auto& root = canvas.gameObject().transform();
    veil(root).color = {0.02f, 0.03f, 0.05f, 0.92f};
    auto& box = ui::panel(root, "Box", {0.5f, 0.5f}, {0, 0}, {820, 470}, kCard);
    auto& b = box.gameObject().transform();
    ui::label(b, "Title", "WELCOME TO " + product::titleCaps(), {0.5f, 1.f}, {0, -56}, {780, 60}, 40)
        .fontStyle = engine::FontStyle::Bold;
    // The sentence is broken by hand over three labels, each 40 high and 40 below the last, so new
    // wording has to be split again to fit.
    ui::label(b, "Line1", "We keep your progress and settings on this phone and", {0.5f, 1.f}, {0, -130},
              {780, 40}, 26, engine::TextAnchor::MiddleCenter, kDim);
    ui::label(b, "Line2", "show ads that pay for the game. Please accept our", {0.5f, 1.f}, {0, -170},
              {780, 40}, 26, engine::TextAnchor::MiddleCenter, kDim);
    ui::label(b, "Line3", "privacy policy to play.", {0.5f, 1.f}, {0, -210}, {780, 40}, 26,
              engine::TextAnchor::MiddleCenter, kDim);
    ui::button(b, "ReadMoreButton", "READ MORE", {0.5f, 0.f}, {-190, 80}, {300, 92}, Palette::buttonDark, 30)
        .bindClick(menu, "Readmore");
    auto& accept = ui::button(b, "AcceptButton", "ACCEPT", {0.5f, 0.f}, {190, 80}, {300, 92}, kGreen, 36);
    caption(accept).fontStyle = engine::FontStyle::Bold;
    // One tap makes two handler calls, the second naming this panel. READ MORE has no such second
    // call.
    accept.bindClick(menu, "PrivacyPolicyAccept")
        .bindClick(menu, "EnableMenu", std::string("PrivacyPolicyPanel"));
    // Built switched off, so it appears only once something activates it through the reference
    // stored next or by name.
    canvas.gameObject().setActive(false);
    menu.PrivacyPolicyPanel = &canvas.gameObject();
}

} // namespace content::mainmenu
