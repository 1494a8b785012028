#include "engine/render/gl/Shaders.h"

namespace engine::gl::shaders {

// Both lit stages are compiled in variants: TEXTURED and POINT_LIGHTS are defined to 0 or 1 in
// front of them. Without point lights the sun and ambient are worked out per vertex: the art is
// flat-shaded low-poly, so a face lit at its corners is lit the same across, and the pixels only
// blend a colour. With point lights everything is lit per pixel, as their falloff needs.
// The vertex stage is the software rasteriser's dearest part of a frame, so it does no more than
// it must: one matrix to the screen, the camera's distance read back from the clip position, and
// no branch (an unlit material is one whose light is plain white, set by the renderer). With
// PRELIT defined to 1 the vertex colours come already lit: the renderer works them out once for a
// mesh that keeps its turn, its material and its light.
const char* const litVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModelViewProj;
uniform mat3 uNormalMat;
uniform vec2 uEyeScale; // clip x and y back to the eye's, so the distance needs no world position
uniform vec3 uFog;      // rise per unit of distance, its value at the eye, its most (0 with fog off)
out vec4 vColor;
out vec2 vUv;
out float vFog;
#if POINT_LIGHTS
uniform mat4 uModel;
out vec3 vWorld;
out vec3 vNormal;
#else
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLight;    // what every face gets: the ambient, or white for an unlit material
uniform vec3 uLightUp;  // more of the ambient on faces turned to the sky
uniform vec3 uSunLight; // the sun's colour, black for an unlit material
uniform vec3 uSunDir;
uniform vec3 uFogColor;
#endif
void main() {
    vec4 clip = uModelViewProj * vec4(aPos, 1.0);
    gl_Position = clip;
    vUv = aUv;
    // Fog changes slowly over a low-poly face: worked out per vertex.
    vFog = clamp(length(vec3(clip.xy * uEyeScale, clip.w)) * uFog.x + uFog.y, 0.0, uFog.z);
#if POINT_LIGHTS
    vWorld = (uModel * vec4(aPos, 1.0)).xyz;
    vNormal = uNormalMat * aNormal;
    vColor = aColor;
#elif PRELIT
    // The colour comes lit (and glowing, without a texture) from the renderer.
#if TEXTURED
    vColor = aColor;
#else
    vColor = vec4(mix(aColor.rgb, uFogColor, vFog), aColor.a);
#endif
#else
    vec4 base = uColor * aColor;
    vec3 n = normalize(uNormalMat * aNormal);
    // Sky-and-ground ambient keeps shaded faces readable in the low-poly look.
    vec3 light = uLight + uLightUp * n.y + uSunLight * max(dot(n, -uSunDir), 0.0);
#if TEXTURED
    vColor = vec4(base.rgb * light, base.a);
#else
    vColor = vec4(mix(base.rgb * light + uEmission, uFogColor, vFog), base.a);
#endif
#endif
}
)";

const char* const litFragment = R"(
precision highp float;
in vec4 vColor;
in vec2 vUv;
in float vFog;
out vec4 frag;
uniform sampler2D uTex;
uniform vec3 uEmission;
uniform vec3 uFogColor;
#if POINT_LIGHTS
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLight;
uniform vec3 uLightUp;
uniform vec3 uSunLight;
uniform float uPointLit; // 0 for an unlit material
uniform vec3 uSunDir;
uniform int uPointCount;
uniform vec4 uPointPos[8];
uniform vec3 uPointColor[8];
#endif
void main() {
#if POINT_LIGHTS
    vec4 base = uColor * vColor;
#if TEXTURED
    base *= texture(uTex, vUv);
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = uLight + uLightUp * n.y + uSunLight * max(dot(n, -uSunDir), 0.0);
    vec3 points = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= uPointCount) break;
        vec3 L = uPointPos[i].xyz - vWorld;
        float d = length(L);
        float att = clamp(1.0 - d / uPointPos[i].w, 0.0, 1.0);
        points += uPointColor[i] * max(dot(n, L / max(d, 1e-4)), 0.0) * att * att;
    }
    vec3 c = base.rgb * (light + points * uPointLit) + uEmission;
    frag = vec4(mix(c, uFogColor, vFog), base.a);
#elif TEXTURED
    vec4 t = texture(uTex, vUv);
    frag = vec4(mix(vColor.rgb * t.rgb + uEmission, uFogColor, vFog), vColor.a * t.a);
#else
    frag = vColor; // lit and fogged at the corners
#endif
}
)";

const char* const skyVertex = R"(#version 300 es
uniform mat4 uInvViewProj;
out vec2 vNdc;
out vec4 vFar;
void main() {
    // One triangle covering the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    // The far-plane point under each corner; it interpolates exactly across the screen.
    vFar = uInvViewProj * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 0.999999, 1.0);
}
)";

// The sky as a grid over the screen. The view direction and the sun's wide glow change slowly
// across the view and are worked out at the grid's corners; the pixels only pick the gradient's
// colour for their height, so the sharp turn at the horizon stays exact.
const char* const skyGridVertex = R"(#version 300 es
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out float vHeight; // the view direction's y
out vec3 vGlow;
const int kColumns = 24, kRows = 48; // cells; two triangles, six corners each
void main() {
    int cell = gl_VertexID / 6, k = gl_VertexID - cell * 6;
    int dx = (k == 1 || k == 2 || k == 4) ? 1 : 0;
    int dy = (k == 2 || k == 4 || k == 5) ? 1 : 0;
    vec2 p = vec2(float(cell % kColumns + dx) / float(kColumns), float(cell / kColumns + dy) / float(kRows));
    p = p * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCamPos);
    vHeight = dir.y;
    // The sun's wide soft glow (s^12 by squaring, cheaper than pow).
    float s = max(dot(dir, -uSunDir), 0.0);
    float s2 = s * s, s4 = s2 * s2, s12 = s4 * s4 * s4;
    vGlow = uSunColor * s12 * 0.12;
    gl_Position = vec4(p, 0.999999, 1.0);
}
)";

const char* const skyGridFragment = R"(#version 300 es
precision highp float;
in float vHeight;
in vec3 vGlow;
out vec4 frag;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
void main() {
    float up = clamp(vHeight * 1.6, 0.0, 1.0);
    vec3 c = vHeight >= 0.0 ? mix(uHorizon, uTop, up * (2.0 - up)) // eases out of the haze at the horizon
                            : mix(uHorizon, uGround, clamp(-vHeight * 5.0, 0.0, 1.0));
    frag = vec4(c + vGlow, 1.0);
}
)";

// The sun's small bright disc, added over the sky on a square around it a little wider than the
// disc: the one part of the sky that needs working out per pixel.
const char* const sunDiscVertex = R"(#version 300 es
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec3 uSunDir;
uniform vec3 uAcross; // two axes square to the sun's direction,
uniform vec3 uAlong;  // as long as the square's half side at unit distance
out vec3 vDir;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vDir = -uSunDir + uAcross * corner.x + uAlong * corner.y;
    vec4 c = uViewProj * vec4(uCamPos + vDir, 1.0);
    gl_Position = vec4(c.xy, c.w * 0.999999, c.w); // as far as the sky
}
)";

const char* const sunDiscFragment = R"(#version 300 es
precision highp float;
in vec3 vDir;
out vec4 frag;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
void main() {
    float s = max(dot(normalize(vDir), -uSunDir), 0.0);
    frag = vec4(uSunColor * smoothstep(0.9990, 0.9997, s) * 0.9, 1.0);
}
)";

const char* const spriteVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Compiled once per look, with MODE defined in front: 0 a picture, 1 a soft round puff, 2 plain.
const char* const spriteFragment = R"(
precision mediump float;
in vec4 vColor;
in vec2 vUv;
out vec4 frag;
uniform sampler2D uTex;
void main() {
    vec4 c = vColor;
#if MODE == 0
    c *= texture(uTex, vUv);
#elif MODE == 1
    float d = length(vUv * 2.0 - 1.0);
    c.a *= smoothstep(1.0, 0.35, d);
#endif
    frag = c; // no discard: clear pixels blend to nothing and keep early depth tests
}
)";

const char* const uiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aEdge;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec2 vEdge;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vEdge = aEdge;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Compiled once per kind of shape, with MODE (0 plain, 1 picture, 2 glyphs with alpha in red) and
// ROUNDED (0 or 1) defined in front: a software rasteriser works out both sides of a branch for
// every pixel, so no pixel pays for what its shape does not use.
const char* const uiFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape; // position inside the rect from its centre, and the half size, in pixels
in vec2 vEdge;  // corner radius, edge softness
out vec4 frag;
uniform sampler2D uTex;
void main() {
    vec4 c = vColor;
#if MODE == 1
    c *= texture(uTex, vUv);
#elif MODE == 2
    c.a *= texture(uTex, vUv).r;
#endif
#if ROUNDED
    vec2 q = abs(vShape.xy) - (vShape.zw - vEdge.x);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vEdge.x;
    c.a *= clamp(0.5 - d / max(vEdge.y, 1.0), 0.0, 1.0);
#endif
    frag = c;
}
)";

const char* const brightFragment = R"(#version 300 es
precision mediump float;
in vec2 vNdc;
out vec4 frag;
uniform sampler2D uTex;
uniform float uThreshold;
void main() {
    vec3 c = texture(uTex, vNdc * 0.5 + 0.5).rgb;
    float b = max(c.r, max(c.g, c.b));
    frag = vec4(c * max(b - uThreshold, 0.0) / max(1.0 - uThreshold, 1e-3), 1.0);
}
)";

const char* const blurFragment = R"(#version 300 es
precision mediump float;
in vec2 vNdc;
out vec4 frag;
uniform sampler2D uTex;
uniform vec2 uStep;
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    vec3 c = texture(uTex, uv).rgb * 0.227;
    c += (texture(uTex, uv + uStep * 1.385).rgb + texture(uTex, uv - uStep * 1.385).rgb) * 0.316;
    c += (texture(uTex, uv + uStep * 3.231).rgb + texture(uTex, uv - uStep * 3.231).rgb) * 0.070;
    frag = vec4(c, 1.0);
}
)";

const char* const compositeFragment = R"(#version 300 es
precision mediump float;
in vec2 vNdc;
layout(location = 0) out vec4 frag;
layout(location = 1) out vec4 history; // kept for the next frame's motion blur, without the UI
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform sampler2D uPrevious;
uniform float uBloomIntensity;
uniform float uBlur;
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    vec3 c = texture(uScene, uv).rgb;
    if (uBloomIntensity > 0.0) c += texture(uBloom, uv).rgb * uBloomIntensity;
    if (uBlur > 0.0) {
        // Streaks away from the centre, plus the last frames lingering.
        vec2 dir = (uv - 0.5) * 0.03;
        vec3 s = c;
        for (int i = 1; i <= 4; ++i) s += texture(uScene, uv - dir * float(i)).rgb;
        c = mix(c, s / 5.0, uBlur);
        c = mix(c, texture(uPrevious, uv).rgb, uBlur * 0.6);
    }
    frag = vec4(c, 1.0);
    history = frag;
}
)";

} // namespace engine::gl::shaders
