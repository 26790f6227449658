#pragma once

// The plain records that all math is done on. Functions take pointers to them and, as a rule, write their result into
// the first argument and return it. Unless a function says otherwise, its output may be one of its inputs.

struct skevec2 {
    float x, y;
};

struct skevec3 {
    float x, y, z;
};

/// A homogeneous point, or a colour: red, green, blue and alpha, each from 0 to 1.
struct skevec4 {
    float x, y, z, w;
};

/// The turn by an angle about a unit axis is (axis * sin(angle / 2), cos(angle / 2)).
struct skequat {
    float x, y, z, w;
};

/// The points with a x + b y + c z + d = 0. The normal (a, b, c) need not be of unit length.
struct skeplane {
    float a, b, c, d;
};

/// A line, endless in both directions.
struct skeline {
    skevec3 origin, dir;
};

/// Row-major: row r, column c is m[4 r + c]. Vectors are rows that multiply from the left, so A * B applies A first,
/// rows 0 to 2 are the images of the axes and row 3 is the translation.
struct skematrix {
    float m[16];
};

inline constexpr skematrix cIdenMtx = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
inline constexpr skequat cQuatE = {0, 0, 0, 1};
inline constexpr skevec4 cScaleE = {1, 1, 1, 1};

// These have no equality. Left undeclared, `==` on their classes would convert both sides and compare addresses.
bool operator==(const skevec4&, const skevec4&) = delete;
bool operator!=(const skevec4&, const skevec4&) = delete;
bool operator==(const skequat&, const skequat&) = delete;
bool operator!=(const skequat&, const skequat&) = delete;
bool operator==(const skeplane&, const skeplane&) = delete;
bool operator!=(const skeplane&, const skeplane&) = delete;
bool operator==(const skeline&, const skeline&) = delete;
bool operator!=(const skeline&, const skeline&) = delete;
