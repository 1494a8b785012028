/*
 * Builds UI elements in code, each helper creating a game object under a parent, giving it a
 * RectTransform and then adding the visible component. Elements are either placed at an anchor
 * point with a fixed size or stretched over their parent, and the larger helpers are put together
 * from these two. Each returns a reference to what it made, so the caller can go on setting it up
 * or parent more to it.
 */
#include "content/ui/UiBuild.h"

namespace content::ui {

engine::Canvas& canvas(const std::string& name, int sortOrder, engine::Transform* parent) {
    auto& go = engine::createObject(name, parent);
    go.add<engine::RectTransform>().stretch();
    auto& c = go.add<engine::Canvas>();
    c.sortOrder = sortOrder;
    return c;
}

engine::GameObject& element(engine::Transform& parent, const std::string& name, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size) {
    // Both anchors are the same point, so the size stays as given when the parent's changes; {0.5,
    // 0.5} ties the element to the parent's centre.
    auto& go = engine::createObject(name, &parent);
    go.add<engine::RectTransform>().anchors(anchor, anchor).at(position).sized(size);
    return go;
}

engine::GameObject& stretched(engine::Transform& parent, const std::string& name) {
    auto& go = engine::createObject(name, &parent);
    go.add<engine::RectTransform>().stretch();
    return go;
}

engine::Image& panel(engine::Transform& parent, const std::string& name, engine::Vector2 anchor,
                     engine::Vector2 position, engine::Vector2 size, engine::Color color) {
    auto& img = element(parent, name, anchor, position, size).add<engine::Image>();
    img.color = color;
    return img;
}

engine::Text& label(engine::Transform& parent, const std::string& name, const std::string& text,
                    engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, int fontSize,
                    engine::TextAnchor align, engine::Color color) {
    auto& t = element(parent, name, anchor, position, size).add<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = align;
    t.color = color;
    t.raycastTarget = false;
    return t;
}

// Returns the fill, not the back. The back is its parent and carries the name with "Back" added,
// so hiding the returned image leaves the dark back showing.
engine::Image& fillBar(engine::Transform& parent, const std::string& name, engine::Vector2 anchor,
                       engine::Vector2 position, engine::Vector2 size, engine::Color fill, float amount) {
    auto& back = panel(parent, name + "Back", anchor, position, size, Palette::barBack);
    back.raycastTarget = false;
    auto& go = stretched(back.gameObject().transform(), name);
    auto& img = go.add<engine::Image>();
    img.color = fill;
    img.raycastTarget = false;
    img.filled(engine::FillMethod::Horizontal, 0);
    // With 0.25, a bar 200 wide shows its left 50.
    img.setFillAmount(amount);
    return img;
}

engine::Button& button(engine::Transform& parent, const std::string& name, const std::string& text,
                       engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                       engine::Color color, int fontSize) {
    auto& img = panel(parent, name, anchor, position, size, color);
    auto& b = img.gameObject().add<engine::Button>();
    // An empty text makes no label child at all, so code that looks for "Text" under such a button
    // finds none.
    if (!text.empty()) {
        auto& t = stretched(img.gameObject().transform(), "Text").add<engine::Text>();
        t.text = text;
        t.fontSize = fontSize;
        t.alignment = engine::TextAnchor::MiddleCenter;
        // Dark text goes only with the exact default button colour; any other colour, even a
        // slightly changed shade of it, gets white text.
        t.color = color == Palette::button ? Palette::textDark : Palette::text;
        // The label covers the whole button, so it is kept out of raycasts and leaves them to the
        // panel image beneath.
        t.raycastTarget = false;
    }
    return b;
}

} // namespace content::ui
