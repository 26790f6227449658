// The small fish and the ray. They are skinned, so their vertices arrive in world space.

#include "common/caustics.glsl"
#include "common/painted.glsl"

varying mediump float v_solid;

#ifdef VERTEX

attribute vec3 a_normal;  // nml
attribute vec2 a_extra;   // uv1: 1 for flesh, 0 for a fin, which has the paint's alpha

void main() {
    const vec3 kFromBelow = vec3(0.62, 0.70, 0.82);
    const vec3 kFromAbove = vec3(1.30, 1.20, 1.02);
    const vec3 kRim = vec3(0.10, 0.26, 0.28);

    vec3 normal = normalize(a_normal);
    float facing = abs(dot(normal, normalize(Eye() - a_position)));
    float up = 0.5 + 0.5 * normal.y;
    v_uv = a_uv;
    v_solid = a_extra.x;
    CastCaustics(a_position, 0.6 * up);
    Submerge(a_position, mix(kFromBelow, kFromAbove, up) * (0.8 + 0.35 * facing));
    v_haze += kRim * v_solid * up * (1.0 - facing) * (1.0 - facing);
}

#else

void main() {
    vec4 paint = Paint();
    gl_FragColor = vec4(Submerged(paint.rgb * (1.0 + Caustics())), max(paint.a, v_solid) * v_color.a);
}

#endif
