// A shaft of light: a ribbon along the node's -y that turns its face to the eye.

#include "common/water.glsl"

varying mediump vec4 v_light;   // and the shift of its dither
varying mediump vec2 v_across;  // the distance from the spine, and that of the edge

#ifdef VERTEX

attribute vec3 a_position;  // pos
attribute vec3 a_color;     // nml

uniform mat4 u_world;    // obj_w
uniform vec4 u_diffuse;  // obj_diffuse

void main() {
    // The scene's shafts form a cone about the line of sight. Refraction pulls them down into a fan; those that
    // pointed up would lie along that line, and fade.
    vec3 aim = -normalize(u_world[1].xyz);
    vec3 along = normalize(aim - vec3(0.3, 0.66, -0.2));
    vec3 spine = u_world[3].xyz - along * a_position.y * length(u_world[1].xyz);
    vec3 across = normalize(cross(along, spine - Eye()));
    vec3 position = spine + across * a_position.x * length(u_world[0].xyz);

    float pulse = 0.65 + 0.35 * sin(9.0 * aim.z + 300.0 * u_diffuse.a);
    float strength = u_diffuse.a * pulse * smoothstep(-0.25, 0.15, -aim.y) * smoothstep(-4.0, 12.0, spine.y);
    v_light = vec4(a_color * strength, floor(8.0 * fract(997.0 * u_diffuse.a)) / 8.0);
    v_across = vec2(a_position.x, abs(a_position.x));
    gl_Position = u_viewProjection * vec4(position, 1.0);
}

#else

void main() {
    float across = v_across.x / v_across.y;
    float profile = 1.0 - across * across;
    gl_FragColor = AddedLight(v_light.rgb * profile * profile, v_light.a);
}

#endif
