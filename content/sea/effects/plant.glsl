// Weed and soft coral: painted cards that turn to the camera and sway.

#include "common/haze.glsl"
#include "common/swell.glsl"
#include "common/painted.glsl"

#ifdef VERTEX

attribute vec3 a_color;  // nml
attribute vec2 a_extra;  // uv1: distance to the right of the stem, and how far it sways

void main() {
    vec3 right = vec3(u_view[0].x, 0.0, u_view[2].x);
    vec3 position = a_position + right * a_extra.x + Swell(a_position) * a_extra.y;
    float flicker = sin(11.0 * kTau * Scroll() + dot(position, vec3(1.1, 0.7, 1.7)));
    v_uv = a_uv;
    Submerge(position, a_color * (1.0 + 0.08 * flicker));
}

#else

void main() { gl_FragColor = SubmergedCutout(Paint()); }

#endif
