// The open water and the surface above it, on a dome that stays around the eye.

#include "common/water.glsl"

varying mediump vec4 v_water;  // and how much of the surface shows through it
varying mediump vec3 v_fromSun;
varying COORD vec3 v_wavesA;
varying COORD vec3 v_wavesB;

#ifdef VERTEX

attribute vec3 a_position;  // pos

uniform mat4 u_world;   // obj_w
uniform vec4 u_scroll;  // cu_v0

void main() {
    const float kTile = 44.0;
    vec3 offset = (u_world * vec4(a_position, 1.0)).xyz;
    vec3 ray = normalize(offset), eye = Eye();

    // Where the ray meets the surface, left undivided so that it interpolates exactly.
    float rise = max(ray.y, 0.02);
    vec2 hit = (eye.xz * rise + ray.xz * (kSun.y - eye.y)) / kTile;
    float drift = u_scroll.x * rise;
    v_wavesA = vec3(hit - vec2(0.0, drift), rise);
    v_wavesB = vec3(1.37 * hit.yx + vec2(drift, drift), rise);

    v_water = vec4(WaterColor(ray), smoothstep(0.2, 0.62, ray.y));
    v_fromSun = ray - normalize(kSun - eye);
    gl_Position = u_viewProjection * vec4(eye + offset, 1.0);
}

#else

uniform sampler2D u_waves;  // obj_txu0: two slopes and the height

void main() {
    const vec3 kSheen = vec3(0.07, 0.17, 0.14);
    const vec3 kGlitter = vec3(0.72, 0.34, 0.14);

    vec3 wave = texture2DProj(u_waves, v_wavesA).rgb + texture2DProj(u_waves, v_wavesB).grb - 1.0;

    // A wave's slope bends the ray towards the sun or away from it.
    vec3 bent = v_fromSun + vec3(0.12, 0.3, 0.3) * wave.rrg;
    float sun = 1.0 / (1.0 + 60.0 * dot(bent, bent));

    // Faces turned to the sky are windows, and the others mirror the deep. Between them runs a bright thread.
    float tilt = wave.r - 0.7 * wave.g + 0.6 * wave.b;
    float thread = max(1.0 - 5.5 * abs(tilt - 0.16), 0.0);
    float light = 0.9 * tilt + thread * thread;
    vec3 surface = kSheen * light * (0.5 + sun) + kGlitter * sun * (0.45 + 0.75 * light);

    gl_FragColor = vec4(v_water.rgb + surface * v_water.a + Dither(), 1.0);
}

#endif
