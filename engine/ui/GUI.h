#pragma once
// The immediate-mode GUI that components draw from onGUI (the speedometer dial): calls are
// recorded as draw commands for the renderer. GUI space is in screen pixels from the top-left
// corner, y down. The commands of a frame are complete after its onGUI pass and stay readable
// until the next frame begins, so a renderer draws them after onGUI.
#include "engine/math/Math.h"
#include "engine/render/Texture2D.h"

#include <string>
#include <vector>

namespace engine {

// A 2D affine transform of GUI space: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct GuiMatrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    GuiMatrix operator*(const GuiMatrix& o) const; // this after o
    // The map back; a flat matrix (no area) gives the identity.
    GuiMatrix inverse() const;
    static GuiMatrix rotationAround(float degrees, Vector2 pivot);
    bool operator==(const GuiMatrix&) const = default;
};

struct GuiCommand {
    enum class Kind { Texture, Label } kind = Kind::Texture;
    Rect rect;          // before the matrix
    GuiMatrix matrix;   // GUI space at the time of the call
    TexturePtr texture; // Texture
    std::string text;   // Label
    int fontSize = 14;
    Color color = Color::white();
};

class GUI {
public:
    static void drawTexture(Rect rect, const TexturePtr& texture);
    static void label(Rect rect, std::string text);
    static GuiMatrix matrix();
    static void setMatrix(const GuiMatrix& m);
    static Color color();
    static void setColor(Color c);
    static int fontSize();
    static void setFontSize(int size);

    static const std::vector<GuiCommand>& commands();
    // Starts a new frame of commands (the UI system does this as each frame begins).
    static void beginFrame();
};

class GUIUtility {
public:
    // Turns everything drawn after it by `degrees` (clockwise on screen) around a GUI-space point.
    static void rotateAroundPivot(float degrees, Vector2 pivot);
};

} // namespace engine
