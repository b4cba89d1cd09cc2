/*
 * Keeps the GLSL bodies of three programs and joins one to a version header on request; no body
 * compiles without it. The depth pair renders the depths that the lit pair compares against for
 * shadows, and the sprite pair draws vertices that carry their own colour. Attribute locations,
 * uniform names and the variables passed between stages must match the code that binds them.
 */
#include "platform/render/Shaders.h"

namespace platform {

namespace {

// Normals go through the inverse transpose of the model matrix, which keeps them perpendicular to
// the surface under uneven scaling. A model scaled to zero on an axis has no inverse. The texture
// coordinates are scaled by i_uv_st.xy before zw shifts them.
const char* LIT_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_color;
layout(location = 8) in vec4 i_uv_st;
layout(location = 9) in vec4 i_material;
uniform mat4 u_view_proj;
uniform mat4 u_shadow_vp;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
flat out vec2 v_material;
out vec4 v_shadow;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = transpose(inverse(mat3(model))) * a_normal;
    v_uv = a_uv * i_uv_st.xy + i_uv_st.zw;
    v_color = i_color;
    v_material = i_material.xy;
    v_shadow = u_shadow_vp * world;
    gl_Position = u_view_proj * world;
}
)";

// Visibility averages nine taps, 1.5 texels apart, and counts points outside the shadow map as
// lit. With 3 of 9 taps blocked and a strength of 0.6, shade is 1 - 0.6 * 0.333 = 0.8, which dims
// the ambient light too. Fog grows linearly: a range of 20 to 60 gives one half at distance 40,
// and the 0.001 floor prevents a division by zero.
const char* LIT_FRAGMENT = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_shadow;
flat in vec2 v_material;   // unlit, receives shadows
uniform sampler2D u_main;
uniform sampler2D u_noise;
uniform sampler2D u_shadow_map;
uniform int u_has_noise;
uniform int u_unlit;
uniform int u_shadows;
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
uniform float u_shadow_strength;
uniform vec2 u_shadow_texel;
uniform int u_fog;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;
uniform vec3 u_camera_pos;
layout(location = 0) out vec4 o_color;

float Visibility() {
    vec3 p = v_shadow.xyz / v_shadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit = 0.0;
    float bias = 0.0025;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) {
            float d = texture(u_shadow_map, p.xy + vec2(float(x), float(y)) * u_shadow_texel * 1.5).r;
            lit += (p.z - bias > d) ? 0.0 : 1.0;
        }
    return lit / 9.0;
}

void main() {
    vec4 base = texture(u_main, v_uv) * v_color;
    if (u_has_noise == 1) base.rgb *= mix(0.8, 1.12, texture(u_noise, v_world.xz * 0.12).r);
    vec3 color = base.rgb;
    if (u_unlit == 0 && v_material.x < 0.5) {
        vec3 n = normalize(v_normal);
        float ndl = max(dot(n, -u_light_dir), 0.0);
        float shade = 1.0;
        if (u_shadows == 1 && v_material.y > 0.5) shade = 1.0 - u_shadow_strength * (1.0 - Visibility()) * step(0.05, ndl);
        color = base.rgb * (u_ambient + u_light_color * ndl * 0.6) * shade;
    }
    if (u_fog == 1) {
        float f = clamp((distance(v_world, u_camera_pos) - u_fog_range.x) / max(u_fog_range.y - u_fog_range.x, 0.001), 0.0, 1.0);
        color = mix(color, u_fog_color, f);
    }
    o_color = vec4(color, base.a);
}
)";

// The matrix keeps locations 3 to 6, as in the lit vertex shader. For shadows to line up,
// u_view_proj must be the matrix the lit pass gets as u_shadow_vp.
const char* DEPTH_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
uniform mat4 u_view_proj;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    gl_Position = u_view_proj * model * vec4(a_position, 1.0);
}
)";

const char* DEPTH_FRAGMENT = R"(
layout(location = 0) out vec4 o_color;
void main() { o_color = vec4(1.0); }
)";

// The slot is flat, so fragments get it unblended and can compare it with thresholds.
const char* SPRITE_VERTEX = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_slot;
uniform mat4 u_view_proj;
out vec2 v_uv;
out vec4 v_color;
flat out float v_slot;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_slot = a_slot;
    gl_Position = u_view_proj * vec4(a_position, 1.0);
}
)";

// The last test that holds wins: slot 2 passes 0.5 and 1.5 but not 2.5, so g1 is used.
const char* SPRITE_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
flat in float v_slot;
uniform sampler2D u_main;
// Glyph textures of the screen UI's text, chosen per vertex (slots 1 to 3).
uniform sampler2D u_glyphs0;
uniform sampler2D u_glyphs1;
uniform sampler2D u_glyphs2;
layout(location = 0) out vec4 o_color;
void main() {
    // Every sampler is read, so no texture read sits in a branch.
    vec4 t = texture(u_main, v_uv);
    vec4 g0 = texture(u_glyphs0, v_uv);
    vec4 g1 = texture(u_glyphs1, v_uv);
    vec4 g2 = texture(u_glyphs2, v_uv);
    if (v_slot > 0.5) t = g0;
    if (v_slot > 1.5) t = g1;
    if (v_slot > 2.5) t = g2;
    vec4 c = t * v_color;
    if (c.a < 0.004) discard;
    o_color = c;
}
)";

}  // namespace

std::string Shaders::Source(ShaderProgram program, ShaderStage stage, bool gles) {
    // The version line must precede all code, so the header goes first. ES fragment shaders have
    // no default float precision, and sampler2D defaults to a low one.
    std::string s = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
                         : "#version 330 core\n";
    bool v = stage == ShaderStage::Vertex;
    // A value outside the enum adds no body, so the header alone is returned.
    switch (program) {
        case ShaderProgram::Lit: s += v ? LIT_VERTEX : LIT_FRAGMENT; break;
        case ShaderProgram::Depth: s += v ? DEPTH_VERTEX : DEPTH_FRAGMENT; break;
        case ShaderProgram::Sprite: s += v ? SPRITE_VERTEX : SPRITE_FRAGMENT; break;
    }
    return s;
}

const char* Shaders::Name(ShaderProgram program) {
    switch (program) {
        case ShaderProgram::Lit: return "lit";
        case ShaderProgram::Depth: return "depth";
        case ShaderProgram::Sprite: return "sprite";
    }
    return "?";
}

}  // namespace platform
