#pragma once
// Draws 2D shapes in screen pixels (origin bottom-left) in as few calls as the textures allow:
// rounded rectangles, pictures, glyph runs and filled (clipped or radial) images. Everything is
// gathered until end() and sent in one upload: refilling a buffer between draws makes a software
// rasteriser finish the frame so far, once per refill. A shape joins the latest run drawn the same
// way if nothing drawn after that run reaches its box, so shapes that overlap keep their order
// and a screen of panels with labels takes a few draws, not two per button.
#include "engine/math/Math.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/ui/GUI.h"

#include <vector>

namespace engine::gl {

class UiBatch {
public:
    enum class Mode { Plain = 0, Picture = 1, Glyphs = 2 };

    bool init(std::string& error);
    void begin(int screenW, int screenH);
    // A rectangle, optionally with rounded corners; uv spans the picture when one is bound.
    void rect(Rect r, Color c, float radius = 0.f, Mode mode = Mode::Plain, GLuint texture = 0,
              Rect uv = Rect(0, 0, 1, 1));
    // A convex polygon fan around `centre`, with uvs mapped from the rect `frame`.
    void fan(Vector2 centre, const std::vector<Vector2>& rim, Color c, Rect frame, Mode mode, GLuint texture);
    // Any four corners (bottom-left, bottom-right, top-right, top-left of the picture).
    void quad(const Vector2 (&corners)[4], Color c, Mode mode, GLuint texture);
    // A soft round spot (lens flares).
    void glow(Vector2 centre, float radius, Color c);
    void text(const GlyphAtlas& atlas, GLuint atlasTexture, std::string_view line, float px, bool bold,
              Vector2 origin, Color c);
    void end();

    // Shapes from here on are turned by `m` (screen pixels, y up), until it is set back to identity.
    void setTurn(const GuiMatrix& m);

    int drawCalls() const { return drawCalls_; }

private:
    struct V {
        float x, y, u, v;
        float r, g, b, a;
        float lx, ly, hw, hh;
        float radius, soft;
    };
    struct State {
        Mode mode = Mode::Plain;
        GLuint texture = 0;
        bool additive = false, rounded = false;
        bool operator==(const State&) const = default;
    };
    struct Box {
        float x0, y0, x1, y1;
        // Touching counts: the pixels on a shared edge may belong to either.
        bool meets(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    };
    // Shapes drawn with one state, in the order given.
    struct Run {
        State state;
        std::vector<V> verts;
        std::vector<Box> boxes;
        Box all{};
        size_t first = 0; // where its vertices start in the upload
    };
    void use(Mode mode, GLuint texture, bool additive = false, bool rounded = false);
    void place();         // moves the shape made so far into its run
    Program programs_[6]; // by mode, then square or rounded
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<V> shape_;  // the corners of the shape being made
    std::vector<Run> runs_; // kept between frames for their storage; the first `used_` are this frame's
    size_t used_ = 0;
    std::vector<V> upload_;
    State state_;
    GuiMatrix turn_;
    bool turned_ = false;
    int w_ = 1, h_ = 1;
    int drawCalls_ = 0;
    std::vector<GlyphQuad> quads_;
};

} // namespace engine::gl
