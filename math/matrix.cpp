/*
 * Makes, inverts and transposes 4x4 matrices that are stored row by row and act on row vectors:
 * the first three rows are the images of the axes, the fourth is the translation, and the left
 * factor of a product acts first. KEMatrixInverse is for affine matrices and refuses a singular
 * one, while KEMatrixInverseEx takes a full matrix such as a projection. The inverses and the
 * transpose read their input in full before writing, so the output may be the input.
 */
#include "math/matrix.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "math/geometry.h"
#include "math/scalar.h"

namespace {

/// The determinant of the 3x3 block, or 0 when so little is left of its terms that the rest is rounding noise.
float SignificantDeterminant(const skevec3& x, const skevec3& y, const skevec3& z) {
    constexpr double kMinShare = 1e-7;
    float positive = 0, negative = 0;
    for (const float term :
         {x.x * y.y * z.z, y.x * z.y * x.z, z.x * x.y * y.z, -z.x * y.y * x.z, -y.x * x.y * z.z, -x.x * z.y * y.z}) {
        (term < 0 ? negative : positive) += term;
    }
    const float determinant = positive + negative;
    // Positive minus negative is the sum of the terms' sizes, so the limit follows the scale of
    // the matrix. A uniform scale of 0.001 has the determinant 1e-9, but its terms also add up to
    // 1e-9, and it is kept.
    return std::fabs(determinant) < kMinShare * (positive - negative) ? 0 : determinant;
}

/// A matrix with the identity to its right. Doubles, because a projection crowds its depths into the last digits.
using AugmentedRow = std::array<double, 8>;
using AugmentedMatrix = std::array<AugmentedRow, 4>;

/// One Gauss-Jordan step. The largest candidate is the pivot: dividing by a tiny one would swamp the other rows.
void EliminateColumn(AugmentedMatrix& rows, int column) {
    const auto smaller = [column](const AugmentedRow& a, const AugmentedRow& b) {
        return std::fabs(a[column]) < std::fabs(b[column]);
    };
    AugmentedRow& pivot = rows[column];
    std::iter_swap(&pivot, std::max_element(rows.begin() + column, rows.end(), smaller));

    // The matrix must be invertible, since a pivot of 0 makes the scale infinite.
    const double scale = 1 / pivot[column];
    for (double& value : pivot) value *= scale;
    for (AugmentedRow& row : rows) {
        if (&row == &pivot) continue;
        const double factor = row[column];
        for (size_t i = 0; i < row.size(); ++i) row[i] -= factor * pivot[i];
    }
}

}  // namespace

void KEVec4MulMtx(const skematrix* m, const skevec4* v, skevec4* out) {
    skematrix transposed;
    *out = KETransform(*KEMatrixTranspose(&transposed, m), *v);
}

void KEMatrixToVec4x3(CKEVec4* out, const skematrix* m) {
    const CKEMatrix source = *m;
    for (int i = 0; i < 3; ++i) out[i] = source.GetCol(i);
}

bool operator==(const skematrix& a, const skematrix& b) {
    return std::equal(std::begin(a.m), std::end(a.m), b.m, KEFEqual);
}

skematrix* KEMatrixTranspose(skematrix* out, const skematrix* m) {
    const CKEMatrix source = *m;
    for (int i = 0; i < 16; ++i) out->m[i] = source(i % 4, i / 4);
    return out;
}

skematrix* KEMatrixInverse(skematrix* out, const skematrix* m, float* /*determinant*/) {
    const float determinant = SignificantDeterminant(KEMatrixRow3(*m, 0), KEMatrixRow3(*m, 1), KEMatrixRow3(*m, 2));
    if (determinant == 0) return nullptr;

    // The rows of the adjugate are the cross products of the columns.
    const skevec3 a = KEMatrixColumn3(*m, 0), b = KEMatrixColumn3(*m, 1), c = KEMatrixColumn3(*m, 2);
    const float scale = 1 / determinant;
    const skevec3 x = KECross(b, c) * scale, y = KECross(c, a) * scale, z = KECross(a, b) * scale;
    const skevec3 t = KEMatrixRow3(*m, kTranslationRow);
    // The inverse applies its axes before its translation, so the old translation has to pass
    // through them with its sign changed: scale 2 with translation 4 becomes scale 0.5 with
    // translation -2.
    return &(*out = KEMatrixFromAxes(x, y, z, -(x * t.x + y * t.y + z * t.z)));
}

skematrix* KEMatrixInverseEx(skematrix* out, const skematrix* m) {
    AugmentedMatrix rows = {};
    for (int row = 0; row < 4; ++row) {
        std::copy_n(&m->m[4 * row], 4, rows[row].begin());
        rows[row][4 + row] = 1;
    }
    for (int column = 0; column < 4; ++column) EliminateColumn(rows, column);
    for (int i = 0; i < 16; ++i) out->m[i] = static_cast<float>(rows[i / 4][4 + i % 4]);
    return out;
}

skematrix* KEMatrixRotationX(skematrix* out, float angle) {
    const auto [s, c] = SinCos(angle);
    return &(*out = KEMatrixFromAxes({1, 0, 0}, {0, c, s}, {0, -s, c}));
}

skematrix* KEMatrixRotationY(skematrix* out, float angle) {
    const auto [s, c] = SinCos(angle);
    return &(*out = KEMatrixFromAxes({c, 0, -s}, {0, 1, 0}, {s, 0, c}));
}

skematrix* KEMatrixRotationZ(skematrix* out, float angle) {
    const auto [s, c] = SinCos(angle);
    return &(*out = KEMatrixFromAxes({c, s, 0}, {-s, c, 0}, {0, 0, 1}));
}

skematrix* KEMatrixRotationAxis(skematrix* out, const skevec3* axis, float angle) {
    const auto [s, c] = SinCos(angle);
    // The axis must have unit length. Around (0, 0, 1), along is (0, 0, 1 - c) and across is (0,
    // 0, s), which gives the rows of KEMatrixRotationZ.
    const skevec3 along = *axis * (1 - c), across = *axis * s;
    *out = KEMatrixFromAxes(along * axis->x + skevec3{c, across.z, -across.y},
                            along * axis->y + skevec3{-across.z, c, across.x},
                            along * axis->z + skevec3{across.y, -across.x, c});
    return out;
}

skematrix* KEMatrixRotationYawPitchRoll(skematrix* out, float yaw, float pitch, float roll) {
    skematrix x, y, z;
    return &(*out = *KEMatrixRotationZ(&z, roll) * *KEMatrixRotationX(&x, pitch) * *KEMatrixRotationY(&y, yaw));
}

skematrix* KEMatrixRotationYOnto(skematrix* out, const skevec3* dir) {
    CKEVec3 axis = KECross({0, 1, 0}, *dir);
    // When dir lies along y the cross product vanishes. The z axis is at right angles to y, so it
    // serves for an angle of 0 as well as for the half turn.
    if (axis.Normalize() <= kEpsilon) axis = {0, 0, 1};
    return KEMatrixRotationAxis(out, axis, KEFAcos(dir->y));
}

skematrix* KEMatrixReflect(skematrix* out, const skeplane* plane) {
    // A point moves by -2 times its distance along the normal, which must have unit length. For
    // the plane y = 1, y becomes 2 - y, so 3 goes to -1.
    const skevec3 push = KEPlaneNormal(*plane) * -2;
    *out = KEMatrixFromAxes(skevec3{1, 0, 0} + push * plane->a, skevec3{0, 1, 0} + push * plane->b,
                            skevec3{0, 0, 1} + push * plane->c, push * plane->d);
    return out;
}

skematrix* KEMatrixShadow(skematrix* out, const skeplane* plane, const skevec4* light) {
    // The shadow of v is (plane . light) v - (plane . v) light: in line with both, and at distance 0 from the plane.
    const CKEPlane unit(plane->a, plane->b, plane->c, plane->d);
    const CKEVec4 p(unit.a, unit.b, unit.c, unit.d), l(*light);
    const float height = KEVec4Dot(p, l);
    // The result still needs its division by w. With the ground at y = 0 and a light at (0, 10, 0,
    // 1), the point (1, 5, 0, 1) goes to (10, 0, 0, 5), which is (2, 0, 0).
    for (int i = 0; i < 16; ++i) out->m[i] = height * cIdenMtx.m[i] - p[i / 4] * l[i % 4];
    return out;
}

skevec3* KeVec3AxisLerp(skevec3* out, const skevec3* a, const skevec3* b, float t) {
    // Divided here, because KEVec3Normalize would leave the axis of nearly opposite directions short.
    skevec3 axis = KECross(*a, *b);
    const float length = KELength(axis);
    // Equal and exactly opposite directions give no axis to turn about, so the answer is a
    // whatever t is.
    if (length == 0) return &(*out = *a);
    axis /= length;

    skematrix turn;
    KEMatrixRotationAxis(&turn, &axis, KEFAcos(KEDot(*a, *b)) * t);
    return &(*out = KETransformDirection(turn, *a));
}

skevec3* KEVec3EmitBias(skevec3* out, const skevec3* dir, float angleZ, float angleY) {
    constexpr float kNearlyVertical = 0.975f;
    const SinCos tilt(angleZ), spin(angleY);
    // This is the y axis tilted by angleZ about z and then spun by angleY about y. The turn at the
    // end carries y onto dir, so that the tilt is measured from dir.
    const skevec3 aroundY = {-tilt.sin * spin.cos, tilt.cos, tilt.sin * spin.sin};
    // Within about 13 degrees of the vertical, dir is treated as straight up or down and the turn
    // is left out.
    if (dir->y < -kNearlyVertical) return &(*out = -aroundY);
    if (dir->y > kNearlyVertical) return &(*out = aroundY);

    skematrix turn;
    return &(*out = KETransformDirection(*KEMatrixRotationYOnto(&turn, dir), aroundY));
}
