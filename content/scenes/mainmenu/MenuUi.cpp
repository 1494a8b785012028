/*
 * Shared building blocks of the menu: canvases that expand, the dark veil, modal boxes, and the
 * click bindings that move between screens. A modal stacks a veil and a box on a canvas of its
 * own, and the caller adds its contents to the returned box. Screens change by toggling, so the
 * result of flips depends on what is showing at the time.
 */
#include "content/scenes/mainmenu/MainMenuParts.h"
#include "game/menus/VX_MainMenuHandler.h"

namespace content::mainmenu {

engine::Canvas& menuCanvas(const std::string& name, int sortOrder) {
    auto& c = ui::canvas(name, sortOrder);
    c.expand = true; // as the HUD: at least the reference screen, so a panel fits a tall one
    return c;
}

engine::Image& veil(engine::Transform& parent) {
    auto& go = ui::stretched(parent, "Veil");
    auto& img = go.add<engine::Image>();
    img.color = kBackdrop;
    return img;
}

// The returned transform is the box, but the object that is hidden here, and has to be activated
// to open the panel, is the canvas called `name`. The veil is made before the box so that the box
// lies over it.
engine::Transform& modal(const std::string& name, engine::Vector2 size, const std::string& title) {
    auto& canvas = menuCanvas(name, kModalSort);
    auto& root = canvas.gameObject().transform();
    veil(root);
    auto& box = ui::panel(root, "Box", {0.5f, 0.5f}, {0, 0}, size, kCard);
    auto& b = box.gameObject().transform();
    ui::label(b, "Title", title, {0.5f, 1.f}, {0, -50}, {size.x - 40, 60}, 42).fontStyle =
        engine::FontStyle::Bold;
    canvas.gameObject().setActive(false);
    return b;
}

// Needs a button with a "Text" child that carries a Text component; neither lookup is checked for
// null.
engine::Text& caption(engine::Button& b) {
    return *b.gameObject().transform().find("Text")->gameObject().getComponent<engine::Text>();
}

// Adds one binding per path to those the button already has. To swap two screens, exactly one of
// them must be showing when the tap comes.
void flips(engine::Button& b, VX_MainMenuHandler& menu, std::initializer_list<const char*> paths) {
    for (const char* p : paths)
        b.bindClick(menu, "EnableMenu", std::string(p));
}

} // namespace content::mainmenu
