/*
 * Records immediate-mode drawing as a list of commands in one shared state. Each draw call copies
 * the current matrix and colour into its command, so later changes affect only later commands.
 * Starting a frame resets the commands, matrix, colour and font size together.
 */
#include "engine/ui/GUI.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace engine {
namespace {
struct GuiState {
    std::vector<GuiCommand> commands;
    GuiMatrix matrix;
    Color color = Color::white();
    int fontSize = 14;
};
GuiState& g() {
    static GuiState s;
    return s;
}
// Drawing makes sure the UI system is there to start each frame's commands afresh.
void record(GuiCommand c) {
    if (auto* w = World::currentOrNull()) w->system<UiSystem>();
    g().commands.push_back(std::move(c));
}
} // namespace

// The right-hand map runs first, so its translation is also carried through this matrix before tx
// and ty are added.
GuiMatrix GuiMatrix::operator*(const GuiMatrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

GuiMatrix GuiMatrix::inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is sent through the inverted linear part and negated, so that (tx, ty) maps
    // back to the origin.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

GuiMatrix GuiMatrix::rotationAround(float degrees, Vector2 pivot) {
    // y points down in GUI space, so a positive angle turns clockwise on screen.
    float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    GuiMatrix rot{cs, sn, -sn, cs, 0, 0};
    GuiMatrix to{1, 0, 0, 1, pivot.x, pivot.y}, back{1, 0, 0, 1, -pivot.x, -pivot.y};
    // Read from right to left: the pivot moves to the origin, the turn happens, and the pivot
    // moves back. 90 degrees around (10, 0) takes (20, 0) to (10, 10).
    return to * rot * back;
}

void GUI::drawTexture(Rect rect, const TexturePtr& texture) {
    if (!texture) return;
    GuiCommand c;
    c.kind = GuiCommand::Kind::Texture;
    c.rect = rect;
    c.matrix = g().matrix;
    c.texture = texture;
    c.color = g().color;
    record(std::move(c));
}

void GUI::label(Rect rect, std::string text) {
    GuiCommand c;
    c.kind = GuiCommand::Kind::Label;
    c.rect = rect;
    c.matrix = g().matrix;
    c.text = std::move(text);
    c.fontSize = g().fontSize;
    c.color = g().color;
    record(std::move(c));
}

GuiMatrix GUI::matrix() { return g().matrix; }
void GUI::setMatrix(const GuiMatrix& m) { g().matrix = m; }
Color GUI::color() { return g().color; }
void GUI::setColor(Color c) { g().color = c; }
int GUI::fontSize() { return g().fontSize; }
void GUI::setFontSize(int size) { g().fontSize = size > 0 ? size : 1; }
const std::vector<GuiCommand>& GUI::commands() { return g().commands; }
void GUI::beginFrame() { g() = GuiState{}; }

void GUIUtility::rotateAroundPivot(float degrees, Vector2 pivot) {
    // The turn goes on the left, so it applies after the current matrix, and the pivot is a point
    // of final GUI space, not of the space that matrix maps from.
    GUI::setMatrix(GuiMatrix::rotationAround(degrees, pivot) * GUI::matrix());
}

} // namespace engine
