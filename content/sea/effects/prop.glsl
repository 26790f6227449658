// Wood, cloth, rock, coral and gold, with their light baked.

#include "common/caustics.glsl"
#include "common/painted.glsl"

#ifdef VERTEX

attribute vec3 a_color;  // nml
attribute vec2 a_extra;  // uv1: share of the caustics, and how far it sways

uniform mat4 u_world;  // obj_w

void main() {
    vec3 position = (u_world * vec4(a_position, 1.0)).xyz;
    position += Swell(position) * a_extra.y;
    v_uv = a_uv;
    CastCaustics(position, a_extra.x);
    Submerge(position, a_color);
}

#else

void main() {
    vec4 paint = Paint();
    gl_FragColor = vec4(Submerged(paint.rgb * (1.0 + Caustics())), paint.a);
}

#endif
