#pragma once
// GLSL ES 3.00 sources of the renderer's programs.
namespace engine::gl::shaders {

extern const char* const litVertex;
extern const char* const litFragment;
extern const char* const skyVertex; // the full-screen pass of the effects
extern const char* const skyGridVertex;
extern const char* const skyGridFragment;
extern const char* const sunDiscVertex;
extern const char* const sunDiscFragment;
extern const char* const spriteVertex;
extern const char* const spriteFragment;
extern const char* const uiVertex;
extern const char* const uiFragment;
extern const char* const brightFragment;
extern const char* const blurFragment;
extern const char* const compositeFragment;

} // namespace engine::gl::shaders
