// The net of light that the waves cast: one pattern twice, drifting across itself. It is the material's second texture.

#include "common/haze.glsl"
#include "common/swell.glsl"

varying COORD vec2 v_netA;
varying COORD vec2 v_netB;
varying mediump vec3 v_netColor;

#ifdef VERTEX

uniform vec4 u_light;  // cu_v1

void CastCaustics(vec3 position, float strength) {
    vec3 p = (u_pattern * vec4(position, 1.0)).xyz;
    // Slanted, or the net would be smeared down every wall.
    vec2 ground = p.xz + vec2(0.8, -0.6) * p.y;
    vec2 wobble = 0.008 * sin(5.0 * kTau * Scroll() + position.zx * 0.6);
    v_netA = ground + wobble;
    v_netB = 1.3 * vec2(ground.y - Scroll(), ground.x) - vec2(0.0, Scroll()) - wobble;
    v_netColor = u_light.rgb * sqrt(u_light.a) * strength;
}

#else

uniform sampler2D u_net;  // obj_txu1

vec3 Caustics() {
    const float kSharpen = -0.75;  // the ground is seen at so flat an angle that the usual mip level is a blur
    float a = texture2D(u_net, v_netA, kSharpen).a, b = texture2D(u_net, v_netB, kSharpen).a;
    return v_netColor * (0.35 * (a + b) + 1.6 * a * b);
}

#endif
