// A far shoal: painted cards that wheel about one axis, once for each wrap of the scroll.

#include "common/haze.glsl"
#include "common/swell.glsl"
#include "common/painted.glsl"

#ifdef VERTEX

attribute vec3 a_axis;   // nml: a point of it
attribute vec2 a_extra;  // uv1: the fish's own phase

void main() {
    float lap = kTau * Scroll();
    float turn = lap + 0.06 * sin(3.0 * lap + a_extra.x);
    vec2 arm = mat2(cos(turn), sin(turn), -sin(turn), cos(turn)) * (a_position.xz - a_axis.xz);
    vec2 outward = normalize(arm);
    arm += outward * 0.1 * (1.0 - a_uv.x) * sin(45.0 * lap + 9.0 * a_extra.x);
    float rise = 1.6 * outward.y + 1.4 * outward.x * outward.y + 0.3 * sin(4.0 * lap + a_extra.x);
    vec3 position = vec3(a_axis.x + arm.x, a_position.y + rise, a_axis.z + arm.y);

    // Their flanks flash as they come broadside.
    float broadside = dot(outward, normalize(Eye().xz - position.xz));
    v_uv = a_uv;
    Submerge(position, vec3(0.9 + 0.55 * broadside * broadside));
}

#else

void main() { gl_FragColor = SubmergedCutout(Paint()); }

#endif
