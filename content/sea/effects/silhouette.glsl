// A big swimmer far off, as a shadow in the water. The scene neither animates nor fades these, so the beat of the tail
// and the fading both follow from how far along z it has come.

#include "common/water.glsl"
#include "common/painted.glsl"

varying mediump vec4 v_color;

#ifdef VERTEX

attribute vec2 a_extra;  // uv1: the least and the greatest z at which it can be seen

uniform mat4 u_world;    // obj_w
uniform vec4 u_diffuse;  // obj_diffuse

void main() {
    const float kFadeLength = 14.0;
    float z = u_world[3].z;
    float presence = smoothstep(0.0, kFadeLength, min(z - a_extra.x, a_extra.y - z));

    float aft = 1.0 - a_uv.x;
    float beat = 0.8 * z * sign(u_world[2].z) - 4.0 * aft;
    vec3 bend = vec3(0.42 * sin(beat), 0.04 * cos(beat), 0.0) * aft * aft;
    vec4 position = u_world * vec4(a_position + bend, 1.0);

    v_uv = a_uv;
    v_color.rgb = WaterColor(normalize(position.xyz - Eye()));
    v_color.a = presence * min(3.2 * u_diffuse.a, 1.0);
    gl_Position = u_viewProjection * position;
}

#else

void main() {
    vec4 paint = Paint();
    gl_FragColor = vec4(v_color.rgb * paint.rgb + Dither(), paint.a * v_color.a);
}

#endif
