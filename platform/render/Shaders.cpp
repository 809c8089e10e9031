/*
 * GLSL sources for lit meshes, a depth-only pass, glowing particles and the flat interface
 * overlay. They contain no version line, and the lit pair tests macros it does not define, so both
 * must be put in front of the text before it is compiled. Vertex outputs and fragment inputs are
 * matched by name and type, so a change to one needs the same change in its partner. Meshes and
 * particles compute fog with the same formulas, written out in each, and these have to stay in
 * step for both to fade alike.
 */
#include "platform/render/Shaders.h"

namespace compline::Shaders {

// Lighting happens in linear space; a soft shoulder keeps lamp-lit surfaces from clipping, and
// the result is encoded for an sRGB display before the fog (itself an sRGB colour) closes in, so
// that far geometry turns into exactly the fog colour.

const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;

out vec3 vWorldPosition;
out vec3 vNormal;
#if TEXTURED
out vec2 vUv;
#endif
invariant gl_Position;  // each variant puts a surface at the depth the depth pass gave it

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
#if TEXTURED
    vUv = aUv;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Each draw uses the variant built for what it needs: LIGHTS lamps (0, 1, 2, 4, 6 or 8, the loop
// unrolled, so that a draw pays for about its own lamps only; those it has fewer of are black),
// POINT_LIGHTS_ONLY when none of them is a spot or a directional light, TEXTURED and FOG.
const char* const kLitFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
#if TEXTURED
in vec2 vUv;
#endif

layout(location = 0) out vec4 fragColor;

#if LIGHTS > 0
uniform vec4 uLightPosition[LIGHTS];   // xyz; w: 0 directional, 1 point, 2 spot
uniform vec4 uLightDirection[LIGHTS];  // xyz where it shines; w: 1 / range squared
uniform vec4 uLightColor[LIGHTS];      // linear, times the intensity
#if !POINT_LIGHTS_ONLY
uniform vec4 uLightCone[LIGHTS];       // cosine of the outer edge, of the inner edge
#endif
#endif

uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uAmbient;
#if TEXTURED
uniform sampler2D uTexture;
uniform vec2 uUvScale;
#endif

#if FOG
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;   // sRGB
uniform vec4 uFogParams;  // mode (0 linear, 1 exponential squared), density, start, end
#endif

// The squared distance over the squared range in, the share of the light left out.
float Attenuation(float x2) {
    float window = clamp(1.0 - x2 * x2, 0.0, 1.0);
    return window * window / (1.0 + 25.0 * x2);
}

#if LIGHTS > 0
vec3 LightFrom(int i, vec3 normal) {
#if POINT_LIGHTS_ONLY
    vec3 offset = uLightPosition[i].xyz - vWorldPosition;
    float d2 = dot(offset, offset);
    vec3 toLight = offset * inversesqrt(max(d2, 1e-8));
    float amount = Attenuation(d2 * uLightDirection[i].w);
#else
    vec3 toLight = -uLightDirection[i].xyz;
    float amount = 1.0;
    if (uLightPosition[i].w > 0.5) {
        vec3 offset = uLightPosition[i].xyz - vWorldPosition;
        float d2 = dot(offset, offset);
        toLight = offset * inversesqrt(max(d2, 1e-8));
        amount = Attenuation(d2 * uLightDirection[i].w);
        if (uLightPosition[i].w > 1.5) {
            float along = dot(-toLight, uLightDirection[i].xyz);
            amount *= smoothstep(uLightCone[i].x, uLightCone[i].y, along);
        }
    }
#endif
    return uLightColor[i].rgb * (amount * max(dot(normal, toLight), 0.0));
}
#endif

vec3 Display(vec3 linear) {
    vec3 over = max(linear - 0.6, 0.0);
    vec3 shouldered = min(linear, 0.6) + 0.4 * (1.0 - exp(-over / 0.4));
    return pow(shouldered, vec3(1.0 / 2.2));
}

#if FOG
float FogFactor(float away) {
    if (uFogParams.x < 0.5) {
        return clamp((uFogParams.w - away) / max(uFogParams.w - uFogParams.z, 1e-4), 0.0, 1.0);
    }
    float thickness = uFogParams.y * away;
    return exp(-thickness * thickness);
}
#endif

void main() {
    vec4 albedo = uColor;
#if TEXTURED
    vec4 texel = texture(uTexture, vUv * uUvScale);
    albedo *= vec4(pow(texel.rgb, vec3(2.2)), texel.a);
#endif
    vec3 light = uAmbient;
#if LIGHTS > 0
    vec3 normal = normalize(vNormal);
    for (int i = 0; i < LIGHTS; ++i) {
        light += LightFrom(i, normal);
    }
#endif
    vec3 display = Display(albedo.rgb * light + uEmission);
#if FOG
    display = mix(uFogColor, display, FogFactor(distance(vWorldPosition, uCameraPosition)));
#endif
    fragColor = vec4(display, albedo.a);
}
)";

// An empty main is enough for a depth pass: when a shader does not write gl_FragDepth, the depth
// from rasterisation is used, and no colour output is declared.
const char* const kDepthFragment = R"(
void main() {
}
)";

// Positions arrive in world space, already moved out to the corners of the quad, so there is no
// model matrix. Fog is worked out per vertex and scales the colour towards black: linear fog from
// 10 to 30 leaves half at a distance of 20, and squared exponential fog of density 0.05 leaves
// about 0.37 there. The lower bound of 1e-4 avoids a division by zero when start and end are
// equal.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec3 aColor;

uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uFogParams;  // as for meshes; the glow fades in fog instead of taking its colour
uniform float uFog;

out vec2 vCorner;
out vec3 vColor;

void main() {
    float fade = 1.0;
    if (uFog > 0.5) {
        float away = distance(aPosition, uCameraPosition);
        if (uFogParams.x < 0.5) {
            fade = clamp((uFogParams.w - away) / max(uFogParams.w - uFogParams.z, 1e-4), 0.0, 1.0);
        } else {
            float thickness = uFogParams.y * away;
            fade = exp(-thickness * thickness);
        }
    }
    vCorner = aCorner;
    vColor = aColor * fade;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Draws a round glow on a square quad. Brightness falls with the square of the distance left to
// the rim: full at the centre, a quarter at radius 0.5, and zero from radius 1 outwards, so the
// quad's corners show nothing. The particle's own alpha is already in the colour, multiplied in by
// the planning code, which is why the output alpha is a constant 1.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec3 vColor;

layout(location = 0) out vec4 fragColor;

void main() {
    float radius = length(vCorner);
    float glow = clamp(1.0 - radius, 0.0, 1.0);
    fragColor = vec4(vColor * glow * glow, 1.0);
}
)";

// Takes positions in pixels with the origin at the top left and y downwards, and flips y because
// clip space points up. On a 1280 by 720 screen, (0, 0) becomes (-1, 1), (640, 360) becomes (0, 0)
// and (1280, 720) becomes (1, -1). The depth is constant, so what covers what is not decided by
// position here.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform vec2 uScreenSize;

out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
    vec2 unit = aPosition / uScreenSize;
    gl_Position = vec4(unit.x * 2.0 - 1.0, 1.0 - unit.y * 2.0, 0.0, 1.0);
}
)";

// The texture is sampled for every quad, so a plain coloured one shows its exact colour only while
// a white texture is bound. Colours are multiplied as they are, alpha included, with none of the
// lit shader's linear conversion or shoulder, so interface colours reach the screen unchanged.
const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;

layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace compline::Shaders
