// A surface that wears the material's first texture.

varying COORD vec2 v_uv;

#ifdef VERTEX

attribute vec3 a_position;  // pos
attribute vec2 a_uv;        // uv0

#else

uniform sampler2D u_paint;  // obj_txu0

vec4 Paint() {
    vec4 paint = texture2D(u_paint, v_uv, -0.5);
    // JPEG leaves faint ripples in what should be clear.
    return vec4(paint.rgb, paint.a * 1.04 - 0.03);
}

#endif
