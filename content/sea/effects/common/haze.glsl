// What the water between a thing and the eye does to its colour.

#include "common/water.glsl"

varying mediump vec4 v_color;  // what is left of the thing's own light, and its opacity
varying mediump vec3 v_haze;   // what the water adds

#ifdef VERTEX

uniform vec4 u_diffuse;  // obj_diffuse
uniform vec4 u_fog;      // cu_v0

// Places the vertex, whose light is `color`.
void Submerge(vec3 position, vec3 color) {
    const vec3 kSight = vec3(70.0, 76.0, 76.0);  // red is the first to go
    vec3 ray = position - Eye();
    float shallowness = smoothstep(14.0, 40.0, position.y);  // the water is clearer high up
    vec3 depth = length(ray) / (kSight * (1.0 + 0.4 * shallowness));
    vec3 clarity = exp(-depth * depth * (0.75 + 0.25 * depth));

    // The node's diffuse colour is a cast over its light, and its fog a thin veil of its own.
    vec3 hue = u_diffuse.rgb / max(u_diffuse.b, 0.01);
    float veil = 0.1 * u_fog.a;

    v_color = vec4(color * mix(vec3(1.0), hue, 0.15) * (1.0 - veil) * clarity, min(u_diffuse.a, 1.0));
    v_haze = mix(WaterColor(normalize(ray)), u_fog.rgb * veil, clarity);
    gl_Position = u_viewProjection * vec4(position, 1.0);
}

#else

vec3 Submerged(vec3 color) { return color * v_color.rgb + v_haze + Dither(); }

vec4 SubmergedCutout(vec4 paint) { return vec4(Submerged(paint.rgb), paint.a); }

#endif
