/*
 * GLSL sources for three programs: the lit meshes, the shadow pass and the sky. PLACE_VERTEX is a
 * run of string literals that the compiler joins to the front of both mesh-placing vertex shaders,
 * so a figure and its shadow are posed by the same code. Its attribute locations are a contract
 * with SceneRenderer: 0 to 2 and 8 advance per vertex, 3 to 7 per instance (four matrix columns,
 * then the colour). Uniforms are looked up there by name, so a rename here must be made there too.
 */
#include "frontend/SceneShaders.h"

#include <string>

namespace frontend::shaders {

namespace {

// Where a vertex of an instance lands. A figure's feet swing and its body bobs with the distance
// it has run along the column (the instance's x), so the stride keeps pace with the ground and
// stops when the figure stops; the body breathes gently all the time.
#define PLACE_VERTEX                                                        \
    "layout(location = 0) in vec3 aPosition;\n"                             \
    "layout(location = 1) in vec3 aNormal;\n"                               \
    "layout(location = 2) in vec4 aTint;\n"                                 \
    "layout(location = 3) in vec4 aModel0;\n"                               \
    "layout(location = 4) in vec4 aModel1;\n"                               \
    "layout(location = 5) in vec4 aModel2;\n"                               \
    "layout(location = 6) in vec4 aModel3;\n"                               \
    "layout(location = 7) in vec4 aColor;\n"                                \
    "layout(location = 8) in vec2 aRig;\n"                                  \
    "uniform float uTime;\n"                                                \
    "uniform float uStride;\n"                                              \
    "vec3 RiggedPosition() {\n"                                             \
    "    vec3 p = aPosition;\n"                                             \
    "    if (aRig.x == 0.0 && aRig.y == 0.0) return p;\n"                   \
    "    float phase = aModel3.x * 6.2831853 / uStride;\n"                  \
    "    float s = sin(phase) * aRig.x;\n"                                  \
    "    p.z += 0.13 * s * abs(aRig.x);\n"                                  \
    "    p.y += 0.07 * max(0.0, cos(phase) * aRig.x) * abs(aRig.x);\n"      \
    "    float breath = 1.0 + 0.025 * sin(uTime * 4.4);\n"                  \
    "    p.y = mix(p.y, p.y * breath + 0.045 * abs(sin(phase)), aRig.y);\n" \
    "    return p;\n"                                                       \
    "}\n"                                                                   \
    "mat4 Model() { return mat4(aModel0, aModel1, aModel2, aModel3); }\n"

}  // namespace

// The cofactor matrix keeps normals square to a stretched surface: scaled by (2, 1, 1), the normal
// (1, 1, 0) becomes (1, 2, 0). Its length changes, so the fragment shader normalises it. Tint
// alpha 0 gives instance colour times tint, 1 the tint alone; opacity comes from the instance.
// Patterns match the instance colour before tinting, and if two listed colours match, the later
// one wins. The array size and loop bound of 4 must equal SceneLook::PATTERN_COLORS. vLocal is the
// position before rigging, so marks stay put on moving feet.
const char* const MESH_VS = PLACE_VERTEX R"(
uniform mat4 uViewProj;
uniform mat4 uView;
uniform mat4 uShadowViewProj;
uniform float uPatterns;
uniform vec3 uPatternColors[4];
out vec3 vNormal;
out vec4 vColor;
flat out int vPattern;
out vec3 vLocalNormal;
out vec3 vWorld;
out vec3 vLocal;
out vec4 vShadow;
out float vDepth;
void main() {
    vec4 world = Model() * vec4(RiggedPosition(), 1.0);
    // Normals go through the cofactor matrix, so stretched cubes still light correctly.
    vec3 c0 = aModel0.xyz, c1 = aModel1.xyz, c2 = aModel2.xyz;
    vNormal = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1)) * aNormal;
    vColor = vec4(mix(aColor.rgb * aTint.rgb, aTint.rgb, aTint.a), aColor.a);
    vWorld = world.xyz;
    vLocal = aPosition;
    vLocalNormal = aNormal;
    vShadow = uShadowViewProj * world;
    vDepth = -(uView * world).z;
    // Colour-blind play: things in a branch colour wear that colour's pattern (-1: none).
    vPattern = -1;
    if (uPatterns > 0.5)
        for (int i = 0; i < 4; ++i)
            if (distance(aColor.rgb, uPatternColors[i]) < 0.02) vPattern = i;
    gl_Position = uViewProj * world;
}
)";

// Patterns and bark darken the base colour first, then come light, shine, glow and last fog, so
// even glowing things fade with depth. uLightDir is the way the light travels, hence its minus
// signs. Points outside the shadow map count as sunlit, and shadows weaken within a twelfth of its
// border. The bias grows from 0.0015 facing the sun to 0.0045 edge-on, against surfaces shading
// themselves. With fog from 14 to 34, depth 24 gives f = 0.5: the fog is a quarter sky, and covers
// half the fragment. The renderer keeps uFog.y above uFog.x, so the division holds.
const char* const MESH_FS = R"(
#ifdef GL_ES
precision mediump sampler2DShadow;
#endif
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
in vec3 vLocal;
in vec4 vShadow;
in float vDepth;
flat in int vPattern;
in vec3 vLocalNormal;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uEye;
uniform vec3 uFogNear;
uniform vec3 uFogFar;
uniform vec2 uFog;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec2 uViewport;
uniform vec3 uLook;  // shine, glow, bark of the kind drawn
uniform float uTime;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

// One filtered look-up, blending four texels' verdicts: the map's texels are larger than the
// screen's pixels here, so the blend alone draws a soft edge.
float SunVisible(vec3 n) {
    vec3 p = vShadow.xyz * 0.5 + 0.5;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float facing = max(dot(n, -uLightDir), 0.0);
    float bias = 0.0015 + 0.003 * (1.0 - facing);
    float lit = texture(uShadowMap, vec3(p.xy, p.z - bias));
    // Shadows fade out toward the map's border instead of ending on a line.
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return mix(1.0, lit, fade);
}

// One pattern per branch colour, laid on the mesh so it turns with it: stripes, dots, checks, zigzag.
// Dots lie on the face's own plane (the two axes the face's normal leans on least).
float PatternMark(int pattern, vec3 p) {
    if (pattern == 0) return step(0.5, fract(p.x + p.y + p.z));
    if (pattern == 1) {
        vec3 a = abs(vLocalNormal);
        vec2 q = a.x > a.y && a.x > a.z ? p.yz : (a.y > a.z ? p.xz : p.xy);
        return step(length(fract(q) - 0.5), 0.32);
    }
    if (pattern == 2) return mod(floor(p.x) + floor(p.y) + floor(p.z), 2.0);
    return step(0.5, fract(p.y * 0.5 + abs(fract(p.x + p.z) - 0.5)));
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 base = vColor.rgb;
    if (vPattern >= 0) base *= 1.0 - 0.5 * PatternMark(vPattern, vLocal * 6.0);
    if (uLook.z > 0.0) {
        if (abs(vLocalNormal.x) > 0.9) {
            // The cut ends: growth rings about the heart, a little wavy, darker toward the bark.
            float r = length(vLocal.yz) * 2.0;
            float ring = sin((r + 0.04 * sin(vLocal.y * 17.0 + vLocal.z * 11.0)) * 44.0);
            base *= 1.0 - uLook.z * (0.07 + 0.07 * ring + 0.22 * r * r * r);
        } else {
            // Bark: grain running along the log, broken up along its length (no angles: cheap).
            float grain = sin((vLocal.y + vLocal.z * 0.7) * 30.0 + sin(vLocal.x * 9.0 + vLocal.z * 4.0) * 1.7);
            base *= 1.0 - uLook.z * (0.1 + 0.1 * grain);
        }
    }
    float visible = SunVisible(n);
    float sun = max(dot(n, -uLightDir), 0.0) * visible;
    // A shadow also takes a little of the light from around, so contact shadows read on dark bark.
    vec3 hemi = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5) * (0.7 + 0.3 * visible);
    vec3 lit = base * (hemi * uAmbient + (1.0 - uAmbient) * sun * uLightColor);
    if (uLook.x > 0.0) {
        vec3 toEye = normalize(uEye - vWorld);
        vec3 h = normalize(toEye - uLightDir);
        float spec = pow(max(dot(n, h), 0.0), 40.0) * sun;
        float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
        lit += uLook.x * (spec * uLightColor + rim * 0.35 * mix(base, vec3(1.0), 0.5));
        // A glint that sweeps across polished things every couple of seconds, whatever the sun does.
        float sweep = fract((vLocal.x + vLocal.y) * 1.1 - uTime * 0.45);
        float glint = smoothstep(0.0, 0.05, sweep) * (1.0 - smoothstep(0.05, 0.12, sweep));
        lit += uLook.x * glint * 0.7 * mix(base, vec3(1.0), 0.7);
    }
    lit = mix(lit, base * 1.1, uLook.y);
    // The fog leads into the sky behind the fragment, so the column melts into the horizon.
    float f = clamp((vDepth - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    vec3 sky = mix(uSkyHorizon, uSkyTop, clamp(gl_FragCoord.y / uViewport.y, 0.0, 1.0));
    vec3 fog = mix(mix(uFogNear, uFogFar, f), sky, f * f);
    fragColor = vec4(mix(lit, fog, f), vColor.a);
}
)";

// Needs the same uStride as the mesh pass, and uTime from the same clock, or shadows would step
// out of time with their figures. With a stride of 1.6, a figure at x = 0.4 is a quarter turn into
// its step: a foot with aRig.x of 1 moves 0.13 along z, one with -1 moves as far back, and neither
// is lifted. These offsets are in mesh units, before the model matrix scales them.
const char* const SHADOW_VS = PLACE_VERTEX R"(
uniform mat4 uShadowViewProj;
void main() {
    gl_Position = uShadowViewProj * (Model() * vec4(RiggedPosition(), 1.0));
}
)";

// The colour is a constant because the mesh shader compares only depth, which the rasterizer
// writes without help from here.
const char* const SHADOW_FS = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// One triangle that covers the screen; the sky blends from the horizon colour at the bottom to
// the top colour.
const char* const SKY_VS = R"(
out float vHeight;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vHeight = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// On the screen vHeight runs from 0 to 1, as the triangle's corners at 0, 0 and 2 reach past the
// top edge. The mesh shader works out the same blend from gl_FragCoord.y, and at full fog shows
// nothing else, so distant things vanish into the sky behind them. A change to this gradient must
// be made there as well, or they would stand out as silhouettes.
const char* const SKY_FS = R"(
in float vHeight;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(uSkyHorizon, uSkyTop, clamp(vHeight, 0.0, 1.0)), 1.0);
}
)";

}  // namespace frontend::shaders
