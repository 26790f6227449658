// The colour of the open water, which the backdrop shows and everything else fades into.

#ifdef VERTEX

uniform mat4 u_view;            // obj_v
uniform mat4 u_viewProjection;  // obj_vp

const float kTau = 6.2831853;
const vec3 kSun = vec3(-29.0, 43.0, -1.0);  // where the scene puts it

vec3 Eye() { return -(vec4(u_view[3].xyz, 0.0) * u_view).xyz; }

// What the eye sees along the unit vector `ray` when nothing is in the way.
vec3 WaterColor(vec3 ray) {
    const vec3 kDeep = vec3(0.02, 0.26, 0.53);
    const vec3 kShallow = vec3(0.03, 0.44, 0.72);
    const vec3 kScattered = vec3(0.03, 0.20, 0.13);
    const vec3 kGlare = vec3(0.12, 0.11, 0.04);

    float fromSun = 1.0 - dot(ray, normalize(kSun - Eye()));
    vec3 color = mix(kDeep, kShallow, smoothstep(-0.15, 0.65, ray.y));
    return color + kScattered * exp(-4.5 * fromSun) + kGlare * exp(-24.0 * fromSun);
}

#else

// Half a step of a 565 surface, up or down. The pattern repeats every 8 pixels.
vec3 Dither(float shift) {
    COORD vec2 pixel = gl_FragCoord.xy;  // mediump would merge neighbours beyond 1024
    float threshold = fract(dot(fract(pixel / 8.0), vec2(3.0, 1.0)) + shift + 1.0 / 16.0);
    return (threshold - 0.5) / vec3(31.0, 63.0, 31.0);
}

vec3 Dither() { return Dither(0.0); }

// The fragment for additive blending. Many layers' dithers would add up to a pattern, so each is weak and has its own
// `shift`. Where there is no light there is no dither, or the mesh's edge would show.
vec4 AddedLight(vec3 light, float shift) { return vec4(light + Dither(shift) * min(light * 48.0, 0.6), 1.0); }

#endif
