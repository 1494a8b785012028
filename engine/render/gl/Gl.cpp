/*
 * Builds shader programs and the textures and framebuffers the renderer draws into. A Program
 * looks each uniform up once and then answers from its map, while a Target keeps its GL objects
 * until its size changes or it is released. The GL work needs a current context.
 */
#include "engine/render/gl/Gl.h"

#include <vector>

namespace engine::gl {
namespace {
// Returns 0 on failure, with the stage and GL's log in `error`. Otherwise the caller owns the
// shader and must delete it.
GLuint compile(GLenum kind, const char* src, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // Holds at least one zeroed byte, so the text is properly ended even when GL reports an
        // empty log.
        std::vector<char> log(size_t(len > 1 ? len : 1));
        glGetShaderInfoLog(s, GLsizei(log.size()), nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

bool Program::build(const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // GL only marks attached shaders for deletion and frees them with the program, so they can be
    // given up right away.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        return false;
    }
    return true;
}

GLint Program::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    // A name the program lacks gives -1, which is cached too; glUniform calls ignore that
    // location.
    uniforms_.emplace(name, loc);
    return loc;
}

// Only the size is compared, so other depth or filter arguments do not rebuild an existing target.
// A rebuild leaves framebuffer 0 bound, so bind the target afterwards.
bool Target::ensure(int w, int h, bool withDepth, bool linear) {
    if (fbo && w == width && h == height) return true;
    release();
    width = w, height = h;
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void Target::release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    // Zeroed names make a second release harmless and let ensure build afresh.
    fbo = color = depth = 0;
    width = height = 0;
}

} // namespace engine::gl
