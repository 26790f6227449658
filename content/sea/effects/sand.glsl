// The sea bed: a tile of ripples under one map of colour and shadow.

#include "common/caustics.glsl"
#include "common/painted.glsl"

varying COORD vec2 v_mapUv;

#ifdef VERTEX

attribute vec3 a_color;  // nml
attribute vec2 a_extra;  // uv1: the place on the map

void main() {
    v_uv = a_uv;
    v_mapUv = a_extra;
    CastCaustics(a_position, 0.62);
    Submerge(a_position, a_color);
}

#else

uniform sampler2D u_map;  // obj_txu2: the sun's share is in the alpha

void main() {
    vec4 map = texture2D(u_map, v_mapUv, -1.0);
    gl_FragColor = vec4(Submerged(Paint().rgb * map.rgb * (1.0 + Caustics() * map.a)), 1.0);
}

#endif
