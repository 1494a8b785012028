#pragma once
// OpenGL ES 3.0 with a few helpers: compiled programs with cached uniform locations and render
// targets. Only the renderer's own files include this.
#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

namespace engine::gl {

class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // False with the compiler's message in `error`.
    bool build(const char* vertex, const char* fragment, std::string& error);
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name);
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

// A colour texture with an optional depth buffer to draw into.
struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    // Recreates the target when its size changes. Returns false when GL refuses it.
    bool ensure(int w, int h, bool withDepth, bool linear = true);
    void release();
    ~Target() { release(); }
};

} // namespace engine::gl
