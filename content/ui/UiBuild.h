#pragma once
// Small helpers the scene builders lay their screens out with: a canvas, panels, labels, filled
// bars and buttons bound to operations. Positions and sizes are canvas units of a 1280 x 720
// reference screen.
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace content::ui {

struct Palette {
    static constexpr engine::Color panel{0.08f, 0.10f, 0.14f, 0.86f};
    static constexpr engine::Color button{0.95f, 0.62f, 0.10f, 1.f};
    static constexpr engine::Color buttonDark{0.20f, 0.24f, 0.32f, 0.95f};
    static constexpr engine::Color text{1.f, 1.f, 1.f, 1.f};
    static constexpr engine::Color textDark{0.10f, 0.10f, 0.12f, 1.f};
    static constexpr engine::Color health{0.20f, 0.85f, 0.30f, 1.f};
    static constexpr engine::Color barBack{0.f, 0.f, 0.f, 0.55f};
};

engine::Canvas& canvas(const std::string& name, int sortOrder = 0, engine::Transform* parent = nullptr);
// An element placed by anchors (fractions of the parent), a position from the anchor and a size.
engine::GameObject& element(engine::Transform& parent, const std::string& name, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size);
engine::GameObject& stretched(engine::Transform& parent, const std::string& name);
engine::Image& panel(engine::Transform& parent, const std::string& name, engine::Vector2 anchor,
                     engine::Vector2 position, engine::Vector2 size, engine::Color color = Palette::panel);
engine::Text& label(engine::Transform& parent, const std::string& name, const std::string& text,
                    engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, int fontSize = 28,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                    engine::Color color = Palette::text);
// A horizontal bar that fills from the left: a dark back and the filled image as its child.
engine::Image& fillBar(engine::Transform& parent, const std::string& name, engine::Vector2 anchor,
                       engine::Vector2 position, engine::Vector2 size, engine::Color fill,
                       float amount = 1.f);
// Switches the element off and hands it back: for the parts a component shows later.
inline engine::GameObject& hidden(engine::GameObject& go) {
    go.setActive(false);
    return go;
}
inline engine::GameObject& hidden(engine::Component& c) { return hidden(c.gameObject()); }
engine::Button& button(engine::Transform& parent, const std::string& name, const std::string& text,
                       engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                       engine::Color color = Palette::button, int fontSize = 30);

} // namespace content::ui
