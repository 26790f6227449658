// The water's motion. The scene's scroll wraps from 1 to 0, so it only ever counts in whole turns and whole tiles.

#ifdef VERTEX

uniform mat4 u_pattern;  // cu_m0

float Scroll() { return u_pattern[3].z; }

// How the current pushes something loose at `position`; about one unit at most.
vec3 Swell(vec3 position) {
    float phase = dot(position, vec3(0.13, -0.33, 0.09));
    float surge = sin(3.0 * kTau * Scroll() + phase), ripple = sin(7.0 * kTau * Scroll() + 2.7 * phase);
    return vec3(0.5, 0.0, 0.7) * surge + vec3(0.1, 0.06, 0.2) * ripple;
}

#endif
