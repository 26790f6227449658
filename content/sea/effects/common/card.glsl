// A plant's painted card, which stands on its stem, turns about it to face the eye and sways in the current.

#include "common/swell.glsl"
#include "common/painted.glsl"

#ifdef VERTEX

attribute vec2 a_extra;  // uv1: distance to the right of the stem, and how far it sways

vec3 CardPosition() {
    vec3 right = vec3(u_view[0].x, 0.0, u_view[2].x);
    return a_position + right * a_extra.x + Swell(a_position) * a_extra.y;
}

#endif
