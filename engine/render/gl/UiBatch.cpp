/*
 * Gathers a frame's 2D shapes as triangles and draws them in end(). Each shape call picks a state
 * with use(), writes its corners into shape_ and calls place(), which turns them and appends them
 * to a run; the order of the runs is the order of painting. init() must succeed once with a GL
 * context current, and then each frame goes begin(), shapes, end(). The texture names given to the
 * shapes must stay valid until end(), since nothing is bound before it.
 */
#include "engine/render/gl/UiBatch.h"

#include "engine/render/gl/Shaders.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace engine::gl {

bool UiBatch::init(std::string& error) {
    for (int i = 0; i < 6; ++i) {
        // The index packs mode and corners as mode * 2 + rounded, and end() picks programs by the
        // same sum: 5 is MODE 2 with ROUNDED 1. The version line has to come first in the source,
        // so the defines go between it and the shared shader text.
        const std::string defines = std::string("#version 300 es\n#define MODE ") + char('0' + i / 2) +
                                    "\n#define ROUNDED " + char('0' + i % 2) + "\n";
        if (!programs_[i].build(shaders::uiVertex, (defines + shaders::uiFragment).c_str(), error))
            return false;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers the buffer bound at this moment, so vbo_ must be bound first.
    // Later uploads refill that same buffer and the layout stays good.
    auto attr = [](GLuint loc, int n, size_t off) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<const void*>(off));
    };
    attr(0, 2, offsetof(V, x));
    attr(1, 2, offsetof(V, u));
    attr(2, 4, offsetof(V, r));
    attr(3, 4, offsetof(V, lx));
    attr(4, 2, offsetof(V, radius));
    glBindVertexArray(0);
    return true;
}

void UiBatch::begin(int w, int h) {
    w_ = w, h_ = h;
    drawCalls_ = 0;
    // Only the runs of the last frame hold anything; clearing them keeps their capacity for this
    // one.
    for (size_t i = 0; i < used_; ++i)
        runs_[i].verts.clear(), runs_[i].boxes.clear();
    used_ = 0;
    shape_.clear();
    state_ = {};
    setTurn({});
}

void UiBatch::setTurn(const GuiMatrix& m) {
    turn_ = m;
    turned_ = !(m == GuiMatrix{});
}

void UiBatch::use(Mode mode, GLuint texture, bool additive, bool rounded) {
    // A plain shape ignores its texture, so it is stored as 0; otherwise plain shapes given
    // different textures could not share a run.
    state_ = {mode, mode == Mode::Plain ? 0u : texture, additive, rounded};
}

void UiBatch::place() {
    if (shape_.empty()) return;
    Box box{shape_[0].x, shape_[0].y, shape_[0].x, shape_[0].y};
    for (auto& v : shape_) {
        // Only the corners turn: the rounded-corner distances stay in the shape's own frame.
        if (turned_) {
            const Vector2 p = turn_.apply({v.x, v.y});
            v.x = p.x, v.y = p.y;
        }
        box = {std::min(box.x0, v.x), std::min(box.y0, v.y), std::max(box.x1, v.x), std::max(box.y1, v.y)};
    }
    // The latest run drawn the same way, unless something drawn after it reaches this shape.
    Run* into = nullptr;
    // Walks back from the newest run. Take a plain panel, a label, then a second plain panel: if
    // the second misses the label's box it joins the first panel's run, but if it touches the
    // label it must open a new run, or the label would be painted over it. The outer box is a
    // cheap test that spares most of the box list.
    for (size_t i = used_; i-- > 0;) {
        Run& r = runs_[i];
        if (r.state == state_) {
            into = &r;
            break;
        }
        if (r.all.meets(box) &&
            std::any_of(r.boxes.begin(), r.boxes.end(), [&](const Box& b) { return b.meets(box); }))
            break;
    }
    if (!into) {
        if (used_ == runs_.size()) runs_.emplace_back();
        // Taken after the list may have grown, since growing moves the runs. A reused run still
        // carries its old state and outer box, so both are overwritten.
        into = &runs_[used_++];
        into->state = state_;
        into->all = box;
    }
    into->verts.insert(into->verts.end(), shape_.begin(), shape_.end());
    into->boxes.push_back(box);
    into->all = {std::min(into->all.x0, box.x0), std::min(into->all.y0, box.y0),
                 std::max(into->all.x1, box.x1), std::max(into->all.y1, box.y1)};
    shape_.clear();
}

void UiBatch::rect(Rect r, Color c, float radius, Mode mode, GLuint texture, Rect uv) {
    if (r.width <= 0.f || r.height <= 0.f || c.a <= 0.f) return;
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // A corner can't be rounder than half the shorter side, which gives a pill or a circle.
    radius = std::min(radius, std::min(hw, hh));
    auto v = [&](float fx, float fy) {
        return V{r.x + fx * r.width,
                 r.y + fy * r.height,
                 uv.x + fx * uv.width,
                 uv.y + fy * uv.height,
                 c.r,
                 c.g,
                 c.b,
                 c.a,
                 (fx - 0.5f) * r.width,
                 (fy - 0.5f) * r.height,
                 hw,
                 hh,
                 radius,
                 1.f};
    };
    auto piece = [&](float x0, float y0, float x1, float y1, bool rounded) {
        use(mode, texture, false, rounded);
        const V a = v(x0, y0), b = v(x1, y0), cc = v(x1, y1), d = v(x0, y1);
        shape_.insert(shape_.end(), {a, b, cc, a, cc, d});
        place();
    };
    // Every pixel a corner's radius inside a rounded shape is fully in it: a big panel's middle
    // goes with the plain program and only its rim works out the corners and the soft edge.
    if (radius >= 1.f && r.width > 4.f * radius && r.height > 4.f * radius) {
        // A 200 by 100 panel with radius 10 gives 0.05 and 0.1, so the middle spans 10 to 190 by
        // 10 to 90. The five pieces meet without overlapping, or a translucent colour would be
        // blended twice. They all measure corner distances from the whole panel's centre, so the
        // rim keeps its shape.
        const float ix = radius / r.width, iy = radius / r.height;
        piece(ix, iy, 1.f - ix, 1.f - iy, false);
        piece(0.f, 0.f, 1.f, iy, true);
        piece(0.f, 1.f - iy, 1.f, 1.f, true);
        piece(0.f, iy, ix, 1.f - iy, true);
        piece(1.f - ix, iy, 1.f, 1.f - iy, true);
        return;
    }
    piece(0.f, 0.f, 1.f, 1.f, radius > 0.f);
}

void UiBatch::fan(Vector2 centre, const std::vector<Vector2>& rim, Color c, Rect frame, Mode mode,
                  GLuint texture) {
    // The frame's size is divided by below, so an empty one must stop here.
    if (rim.size() < 2 || c.a <= 0.f || frame.width <= 0.f || frame.height <= 0.f) return;
    use(mode, texture);
    auto v = [&](Vector2 p) {
        // Texture coordinates come from the place in the frame, so a partial fan shows its part of
        // the picture instead of squeezing all of it in.
        float fx = (p.x - frame.x) / frame.width, fy = (p.y - frame.y) / frame.height;
        return V{p.x, p.y, fx, fy, c.r, c.g, c.b, c.a, 0, 0, 0, 0, 0, 1};
    };
    // The fan isn't closed by itself: 5 rim points make 4 triangles, and a full circle needs its
    // first point again at the end.
    for (size_t i = 0; i + 1 < rim.size(); ++i)
        shape_.insert(shape_.end(), {v(centre), v(rim[i]), v(rim[i + 1])});
    place();
}

void UiBatch::glow(Vector2 centre, float radius, Color c) {
    use(Mode::Plain, 0, true, true);
    Rect r(centre.x - radius, centre.y - radius, radius * 2, radius * 2);
    auto v = [&](float fx, float fy) {
        // A circle of half the radius blurred over the whole radius: full at the centre, none at the rim.
        return V{r.x + fx * r.width,
                 r.y + fy * r.height,
                 fx,
                 fy,
                 c.r,
                 c.g,
                 c.b,
                 c.a,
                 (fx - 0.5f) * r.width,
                 (fy - 0.5f) * r.height,
                 radius * 0.5f,
                 radius * 0.5f,
                 radius * 0.5f,
                 radius};
    };
    V a = v(0, 0), b = v(1, 0), cc = v(1, 1), d = v(0, 1);
    shape_.insert(shape_.end(), {a, b, cc, a, cc, d});
    place();
}

void UiBatch::quad(const Vector2 (&p)[4], Color c, Mode mode, GLuint texture) {
    if (c.a <= 0.f) return;
    use(mode, texture);
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    V v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = V{p[i].x, p[i].y, uv[i][0], uv[i][1], c.r, c.g, c.b, c.a, 0, 0, 0, 0, 0, 1};
    shape_.insert(shape_.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
    place();
}

void UiBatch::text(const GlyphAtlas& atlas, GLuint atlasTexture, std::string_view line, float px, bool bold,
                   Vector2 origin, Color c) {
    if (c.a <= 0.f) return;
    quads_.clear();
    atlas.layout(line, px, bold, origin, quads_);
    for (const auto& q : quads_) {
        // Atlas rows run top-down; flip the glyph's v so it stands upright.
        Rect uv(q.uv.x, q.uv.y + q.uv.height, q.uv.width, -q.uv.height);
        rect(q.screen, c, 0.f, Mode::Glyphs, atlasTexture, uv);
    }
}

void UiBatch::end() {
    if (used_ == 0) return;
    upload_.clear();
    for (size_t i = 0; i < used_; ++i) {
        runs_[i].first = upload_.size();
        upload_.insert(upload_.end(), runs_[i].verts.begin(), runs_[i].verts.end());
    }
    glDisable(GL_DEPTH_TEST);
    // A clockwise fan winds the opposite way from a rectangle, so face culling would drop one of
    // them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(upload_.size() * sizeof(V)), upload_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    // Starting values no run can have, so the first run sets everything. Texture 0 is a real value
    // here, used by plain shapes, and can't stand for "none yet".
    int program = -1;
    GLuint texture = ~0u;
    int additive = -1;
    for (size_t i = 0; i < used_; ++i) {
        const Run& r = runs_[i];
        if (const int p = int(r.state.mode) * 2 + (r.state.rounded ? 1 : 0); p != program) {
            Program& prog = programs_[program = p];
            prog.use();
            glUniform2f(prog.uniform("uScreen"), float(w_), float(h_));
            glUniform1i(prog.uniform("uTex"), 0);
        }
        if (r.state.texture != texture) glBindTexture(GL_TEXTURE_2D, texture = r.state.texture);
        if (int(r.state.additive) != additive) {
            if ((additive = r.state.additive))
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        glDrawArrays(GL_TRIANGLES, GLint(r.first), GLsizei(r.verts.size()));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    // The last run may have been additive; later drawing gets the usual blending back.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace engine::gl
