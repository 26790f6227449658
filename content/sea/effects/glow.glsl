// A soft disc of light: the sun, its halo, the drifting motes and the gleam of the gold.

#include "common/water.glsl"

varying mediump vec3 v_light;
varying mediump vec3 v_disc;  // the place on the unit disc, and how tight the core is

#ifdef VERTEX

attribute vec3 a_position;  // pos
attribute vec3 a_color;     // nml
attribute vec2 a_uv;        // uv0
attribute vec2 a_extra;     // uv1

uniform mat4 u_world;    // obj_w
uniform vec4 u_diffuse;  // obj_diffuse

void main() {
    vec4 position = u_world * vec4(a_position, 1.0);
    // A mote fades before it reaches the near plane.
    float presence = smoothstep(4.0, 5.5, -(u_view * position).z);
    v_light = a_color * u_diffuse.a * presence;
    v_disc = vec3(a_uv, a_extra.x);
    gl_Position = u_viewProjection * position;
}

#else

void main() {
    float squared = dot(v_disc.xy, v_disc.xy);
    float falloff = max(1.0 - squared, 0.0);
    gl_FragColor = AddedLight(v_light * (falloff * falloff / (1.0 + v_disc.z * squared)), 0.5);
}

#endif
