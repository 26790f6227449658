/*
 * Makes quaternions from axis and angle, Euler angles, pairs of directions and matrices, blends
 * two of them, and takes quaternions and matrices apart. The builders that start from an axis go
 * through Turn, which works with the sine and cosine of half the angle. Those that read a matrix
 * go through UnnormalizedRotation, whose result must still pass through KEQuatNormalize.
 */
#include "math/quaternion.h"

#include "math/matrix.h"
#include "math/scalar.h"

namespace {

float Dot(const skequat& a, const skequat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
skequat Scaled(const skequat& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
skequat Sum(const skequat& a, const skequat& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

/// The root of a value that rounding may have pushed just below 0.
float ClampedSqrt(float x) { return std::sqrt(std::max(x, 0.0f)); }

skequat Turn(const skevec3& axis, float halfSine, float halfCosine) {
    return {axis.x * halfSine, axis.y * halfSine, axis.z * halfSine, halfCosine};
}

skequat Turn(const skevec3& axis, float angle) {
    const SinCos half(angle / 2);
    return Turn(axis, half.sin, half.cos);
}

// Both candidates are cross products with a coordinate axis. The one about z vanishes when `unit`
// lies on the z axis, and there the one about x has a length near 1.
skevec3 Perpendicular(const skevec3& unit) {
    constexpr float kNoComponent = 1e-9f;
    const skevec3 aboutX = {0, -unit.z, unit.y}, aboutZ = {unit.y, -unit.x, 0};
    const bool useX = std::fabs(unit.x) < kNoComponent || KEDot(aboutZ, aboutZ) <= kEpsilon;
    return KENormalized(useX ? aboutX : aboutZ);
}

/// The rotation's quaternion times four times one of its own fields, chosen to be far from 0.
skequat UnnormalizedRotation(const skevec3& x, const skevec3& y, const skevec3& z) {
    const float trace = x.x + y.y + z.z;
    // With a positive trace, 1 + trace is 4 w * w, so w exceeds 1/2. Otherwise the largest
    // diagonal element picks x, y or z as the multiplier: a half turn about x has the diagonal (1,
    // -1, -1) and gives (4, 0, 0, 0).
    if (trace > 0) return {y.z - z.y, z.x - x.z, x.y - y.x, 1 + trace};
    if (x.x > y.y && x.x > z.z) return {1 + x.x - y.y - z.z, y.x + x.y, z.x + x.z, y.z - z.y};
    if (y.y > z.z) return {x.y + y.x, 1 + y.y - x.x - z.z, z.y + y.z, z.x - x.z};
    return {z.x + x.z, y.z + z.y, 1 + z.z - y.y - x.x, x.y - y.x};
}

}  // namespace

skequat* KEQuatNormalize(skequat* q) {
    const float length = std::sqrt(Dot(*q, *q));
    if (length != 0) *q = Scaled(*q, 1 / length);
    return q;
}

skequat* KEQuatSlerp(skequat* out, const skequat* a, const skequat* b, float t) {
    constexpr float kSameRotation = 0.9999999f;
    const float dot = Dot(*a, *b);
    const double cosine = std::fabs(dot);
    // Returning here keeps the sine below from coming near 0 as a divisor, and keeps acos and the
    // root within their domain.
    if (cosine >= kSameRotation) return &(*out = *a);

    const double angle = std::acos(cosine), sine = std::sqrt(1 - cosine * cosine);
    const auto weight = [=](float share) { return static_cast<float>(std::sin(share * angle) / sine); };
    // q and -q are the same rotation, so negating b when the dot product is negative takes the
    // shorter arc. At a dot product of 0 and t = 0.5 both weights are 0.7071.
    return &(*out = Sum(Scaled(*a, weight(1 - t)), Scaled(dot < 0 ? -*b : *b, weight(t))));
}

skequat* KEQuatFromMatrix(skequat* out, const skematrix* m) {
    *out = UnnormalizedRotation(KEMatrixRow3(*m, 0), KEMatrixRow3(*m, 1), KEMatrixRow3(*m, 2));
    return KEQuatNormalize(out);
}

skequat* KEQuatFromVec(skequat* out, const skevec3* from, const skevec3* to) {
    CKEVec3 axis = KECross(*from, *to);
    // Directions in line have no usable cross product. For equal ones the half sine comes out as
    // 0, so the substitute axis matters only for opposite ones.
    if (axis.Normalize() <= kEpsilon) axis = Perpendicular(*from);
    // The half-angle formulas need no arc cosine: perpendicular directions give half = 0, and both
    // roots are 0.7071, a quarter turn. The clamp keeps the roots from going negative.
    const float half = KEFClamp(KEDot(*from, *to), -1, 1) / 2;
    return &(*out = Turn(axis, std::sqrt(0.5f - half), std::sqrt(0.5f + half)));
}

skequat* KEQuatFromEuler(skequat* out, const skevec3* angles) {
    // The rightmost factor is applied first.
    return &(*out = Turn({0, 1, 0}, angles->y) * Turn({1, 0, 0}, angles->x) * Turn({0, 0, 1}, angles->z));
}

skequat* KEQuatFromAxisAngle(skequat* out, const skevec3* axis, float angle) { return &(*out = Turn(*axis, angle)); }

void KEQuatToAxisAngle(const skequat* q, skevec3* axis, float* angle) {
    const auto [x, y, z, w] = *q;
    const float halfSine = ClampedSqrt(1 - w * w);
    *angle = 2 * KEFAcos(w);
    *axis = skevec3{x, y, z} / (halfSine < kEpsilon ? 1 : halfSine);
}

void KEFSplitMatrix(const skematrix* m, skevec3* scale, skequat* rotation, skevec3* translation) {
    const skevec3 x = KEMatrixRow3(*m, 0), y = KEMatrixRow3(*m, 1), z = KEMatrixRow3(*m, 2);
    if (translation) *translation = KEMatrixRow3(*m, kTranslationRow);
    if (scale) *scale = {KELength(x), KELength(y), KELength(z)};
    // Each row is an axis image times its scale, so the rows must be brought to unit length before
    // the diagonal can be read as that of a rotation.
    if (rotation) {
        *rotation = UnnormalizedRotation(KENormalized(x), KENormalized(y), KENormalized(z));
        KEQuatNormalize(rotation);
    }
}
