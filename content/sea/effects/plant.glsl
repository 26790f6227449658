// Weed and soft coral: painted cards that turn to the camera and sway.

#include "common/haze.glsl"
#include "common/card.glsl"

#ifdef VERTEX

attribute vec3 a_color;  // nml

void main() {
    vec3 position = CardPosition();
    float flicker = sin(11.0 * kTau * Scroll() + dot(position, vec3(1.1, 0.7, 1.7)));
    v_uv = a_uv;
    Submerge(position, a_color * (1.0 + 0.08 * flicker));
}

#else

void main() { gl_FragColor = SubmergedCutout(Paint()); }

#endif
