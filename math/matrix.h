#pragma once

#include "math/vector.h"

// Angles are radians and turn counter-clockwise seen from the positive end of their axis. Builders write the whole of
// `out` and return it.

class CKEMatrix : public FloatArrayClass<skematrix> {
public:
    using FloatArrayClass::FloatArrayClass;
    CKEMatrix() = default;

    float& operator()(int row, int column) { return m[4 * row + column]; }
    float operator()(int row, int column) const { return m[4 * row + column]; }
    CKEVec4 GetRow(int i) const { return CKEVec4(&m[4 * i]); }
    CKEVec4 GetCol(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }

    void Identity() { *this = cIdenMtx; }
};

/// The matrix that takes the axes to x, y and z, and the origin to `origin`.
constexpr skematrix KEMatrixFromAxes(const skevec3& x, const skevec3& y, const skevec3& z, const skevec3& origin = {}) {
    return {{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, origin.x, origin.y, origin.z, 1}};
}

/// The first three elements of a row: the image of an axis, or for kTranslationRow the translation.
constexpr skevec3 KEMatrixRow3(const skematrix& m, int row) {
    return {m.m[4 * row], m.m[4 * row + 1], m.m[4 * row + 2]};
}
inline constexpr int kTranslationRow = 3;

/// The first three elements of a column.
constexpr skevec3 KEMatrixColumn3(const skematrix& m, int column) {
    return {m.m[column], m.m[4 + column], m.m[8 + column]};
}

// Transforms of one vector. Written as sums of whole rows, which the compiler turns into SIMD code.

/// v * m.
inline skevec4 KETransform(const skematrix& m, const skevec4& v) {
    const auto lane = [&](int i) { return v.x * m.m[i] + v.y * m.m[4 + i] + v.z * m.m[8 + i] + v.w * m.m[12 + i]; };
    return {lane(0), lane(1), lane(2), lane(3)};
}

/// A direction by the upper-left 3x3 block.
inline skevec3 KETransformDirection(const skematrix& m, const skevec3& v) {
    return KEMatrixRow3(m, 0) * v.x + KEMatrixRow3(m, 1) * v.y + KEMatrixRow3(m, 2) * v.z;
}

/// A point by an affine matrix: the last column is not read and nothing is divided.
inline skevec3 KETransformPoint(const skematrix& m, const skevec3& p) {
    return KETransformDirection(m, p) + KEMatrixRow3(m, kTranslationRow);
}

// Transforms of arrays. `out` may be `in`, and all return 0. They work from a copy of the matrix, which the stores
// cannot alias and which therefore stays in registers.

/// Points, divided by their w. Where w comes out as 0, the output keeps what it held.
inline int KEVec3Transform(const skematrix* m, const skevec3* in, skevec3* out, int count) {
    const skematrix matrix = *m;
    const bool affine = matrix.m[3] == 0 && matrix.m[7] == 0 && matrix.m[11] == 0 && matrix.m[15] == 1;
    int i = 0;
    // Four points fill three SIMD registers exactly.
    for (; affine && count - i >= 4; i += 4) {
        const skevec3 a = in[i], b = in[i + 1], c = in[i + 2], d = in[i + 3];
        out[i] = KETransformPoint(matrix, a);
        out[i + 1] = KETransformPoint(matrix, b);
        out[i + 2] = KETransformPoint(matrix, c);
        out[i + 3] = KETransformPoint(matrix, d);
    }
    for (; i < count; ++i) {
        const auto [x, y, z] = in[i];
        float p[4];
        for (int k = 0; k < 4; ++k) {
            p[k] = x * matrix.m[k] + y * matrix.m[4 + k] + z * matrix.m[8 + k] + matrix.m[12 + k];
        }
        if (p[3] == 0) continue;
        const float scale = 1 / p[3];
        for (float& lane : p) lane *= scale;
        out[i] = {p[0], p[1], p[2]};
    }
    return 0;
}

/// Directions, by the upper-left 3x3 block.
inline int KEVec3TransformN(const skematrix* m, const skevec3* in, skevec3* out, int count) {
    const skematrix matrix = *m;
    for (int i = 0; i < count; ++i) out[i] = KETransformDirection(matrix, in[i]);
    return 0;
}

inline int KEVec4Transform(const skematrix* m, const skevec4* in, skevec4* out, int count) {
    const skematrix matrix = *m;
    for (int i = 0; i < count; ++i) out[i] = KETransform(matrix, in[i]);
    return 0;
}

/// The other convention: m * v, with v as a column.
void KEVec4MulMtx(const skematrix* m, const skevec4* v, skevec4* out);

/// Writes the first three columns to out[0] to out[2].
void KEMatrixToVec4x3(CKEVec4* out, const skematrix* m);

// Products and inverses.

/// Applies a, then b.
inline skematrix operator*(const skematrix& a, const skematrix& b) {
    skematrix product;
#pragma GCC unroll 4
    for (int row = 0; row < 16; row += 4) {
        const float x = a.m[row], y = a.m[row + 1], z = a.m[row + 2], w = a.m[row + 3];
        for (int i = 0; i < 4; ++i) product.m[row + i] = x * b.m[i] + y * b.m[4 + i] + z * b.m[8 + i] + w * b.m[12 + i];
    }
    return product;
}
inline skematrix& operator*=(skematrix& a, const skematrix& b) { return a = a * b; }

/// a * b for an affine a, one whose last column is (0, 0, 0, 1), which spares a quarter of the products. The last
/// column of a is not read.
inline skematrix* KEMatrixMultiplyAffine(skematrix* out, const skematrix* a, const skematrix* b) {
    skematrix product;
#pragma GCC unroll 4
    for (int row = 0; row < 16; row += 4) {
        const float x = a->m[row], y = a->m[row + 1], z = a->m[row + 2];
        for (int i = 0; i < 4; ++i) product.m[row + i] = x * b->m[i] + y * b->m[4 + i] + z * b->m[8 + i];
    }
    for (int i = 0; i < 4; ++i) product.m[12 + i] += b->m[12 + i];
    return &(*out = product);
}

/// Equal when no two elements differ by more than kEpsilon.
bool operator==(const skematrix& a, const skematrix& b);
inline bool operator!=(const skematrix& a, const skematrix& b) { return !(a == b); }

inline skematrix* KEMatrixIdentity(skematrix* out) { return &(*out = cIdenMtx); }
inline skematrix* KEMatrixMultiply(skematrix* out, const skematrix* a, const skematrix* b) { return &(*out = *a * *b); }
skematrix* KEMatrixTranspose(skematrix* out, const skematrix* m);

/// The inverse of an affine matrix; the last column is not read. Returns null and writes nothing when m is singular.
/// `determinant` is never written.
skematrix* KEMatrixInverse(skematrix* out, const skematrix* m, float* determinant);

/// The inverse of any matrix, projections included. A singular one gives elements that are not finite.
skematrix* KEMatrixInverseEx(skematrix* out, const skematrix* m);

// Builders.

inline skematrix* KEMatrixScaling(skematrix* out, float sx, float sy, float sz) {
    return &(*out = KEMatrixFromAxes({sx, 0, 0}, {0, sy, 0}, {0, 0, sz}));
}
inline skematrix* KEMatrixScalingV3(skematrix* out, const skevec3* s) { return KEMatrixScaling(out, s->x, s->y, s->z); }

inline skematrix* KEMatrixTranslation(skematrix* out, float x, float y, float z) {
    return &(*out = KEMatrixFromAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {x, y, z}));
}
inline skematrix* KEMatrixTranslationV3(skematrix* out, const skevec3* t) {
    return KEMatrixTranslation(out, t->x, t->y, t->z);
}

skematrix* KEMatrixRotationX(skematrix* out, float angle);
skematrix* KEMatrixRotationY(skematrix* out, float angle);
skematrix* KEMatrixRotationZ(skematrix* out, float angle);
/// `axis` must be of unit length.
skematrix* KEMatrixRotationAxis(skematrix* out, const skevec3* axis, float angle);
/// Rolls about z, then pitches about x, then yaws about y.
skematrix* KEMatrixRotationYawPitchRoll(skematrix* out, float yaw, float pitch, float roll);
/// The shortest rotation that turns +y onto the unit direction `dir`; for -y, the half turn about z.
skematrix* KEMatrixRotationYOnto(skematrix* out, const skevec3* dir);

/// `q` may have any length but 0.
inline skematrix* KEMatrixRotationQuaternion(skematrix* out, const skequat* q) {
    const auto [x, y, z, w] = *q;
    const float xx = x * x, yy = y * y, zz = z * z, ww = w * w;
    const float e = 1 / (xx + yy + zz + ww), e2 = 2 * e;
    *out = KEMatrixFromAxes({(xx - yy - zz + ww) * e, (x * y + z * w) * e2, (x * z - y * w) * e2},
                            {(x * y - z * w) * e2, (yy - xx - zz + ww) * e, (y * z + x * w) * e2},
                            {(x * z + y * w) * e2, (y * z - x * w) * e2, (zz + ww - xx - yy) * e});
    return out;
}

/// Scales, then rotates, then translates. A null argument leaves its step out.
inline skematrix* KEMatrixCombineSRT(skematrix* out, const skevec3* scale, const skequat* rotation,
                                     const skevec3* translation) {
    skematrix turn = cIdenMtx;
    if (rotation) KEMatrixRotationQuaternion(&turn, rotation);
    const skevec3 s = scale ? *scale : skevec3{1, 1, 1};
    *out = KEMatrixFromAxes(KEMatrixRow3(turn, 0) * s.x, KEMatrixRow3(turn, 1) * s.y, KEMatrixRow3(turn, 2) * s.z,
                            translation ? *translation : skevec3{});
    return out;
}

/// Mirrors in a plane, whose normal must be of unit length.
skematrix* KEMatrixReflect(skematrix* out, const skeplane* plane);

/// Flattens geometry onto `plane` along the rays of `light`: a direction when its w is 0, otherwise a point.
skematrix* KEMatrixShadow(skematrix* out, const skeplane* plane, const skevec4* light);

// Turning directions.

/// Turns the unit direction a toward the unit direction b, reaching it at t = 1. Gives a when the two are in line.
skevec3* KeVec3AxisLerp(skevec3* out, const skevec3* a, const skevec3* b, float t);

/// A direction in a cone around the unit direction `dir`: `angleZ` away from it and `angleY` around it. A `dir`
/// within about 13 degrees of the y axis counts as lying on it.
skevec3* KEVec3EmitBias(skevec3* out, const skevec3* dir, float angleZ, float angleY);
