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
    const float kTile = 64.0;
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
    const vec3 kSheen = vec3(0.10, 0.20, 0.17);
    const vec3 kGlitter = vec3(0.62, 0.36, 0.16);

    vec3 wave = texture2DProj(u_waves, v_wavesA).rgb + texture2DProj(u_waves, v_wavesB).grb - 1.0;

    // A wave's slope bends the ray towards the sun or away from it.
    vec3 bent = v_fromSun + vec3(0.2, 0.0, 0.3) * wave.rgg + vec3(0.0, 0.2, 0.0) * wave.r;
    float sun = 1.0 / (1.0 + 42.0 * dot(bent, bent));

    // Faces turned to the sky are windows, brightest at their rims; the others mirror the deep.
    float tilt = wave.r + 0.5 * wave.b + 0.25 * sun - 0.12;
    float window = smoothstep(-0.08, 0.06, tilt) * (1.0 - min(1.6 * tilt, 0.7));
    vec3 surface = kSheen * (window - 0.3) * (0.55 + sun) + kGlitter * sun * (0.3 + window);

    gl_FragColor = vec4(v_water.rgb + surface * v_water.a + Dither(), 1.0);
}

#endif
