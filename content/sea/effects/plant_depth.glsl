// The solid parts of the plants once more, among the opaque things and for their depth alone: the translucent things,
// which are sorted by node and so may come after the plants, stay hidden behind them. The material multiplies the
// colour below by the white given here, which leaves it as it was.

#include "common/water.glsl"
#include "common/card.glsl"

#ifdef VERTEX

void main() {
    // A hair farther along the line of sight, where the card covers the same pixels: its colour, drawn later at the
    // card's own depth, still passes the test.
    const float kBehind = 1.005;
    vec3 position = Eye() + (CardPosition() - Eye()) * kBehind;
    v_uv = a_uv;
    gl_Position = u_viewProjection * vec4(position, 1.0);
}

#else

void main() {
    // Where a plant is at least this opaque, nothing behind it shows through.
    const float kSolid = 0.75;
    if (Paint().a < kSolid) discard;
    gl_FragColor = vec4(1.0);
}

#endif
