#pragma once

#include "math/vector.h"

constexpr const skequat& operator+(const skequat& q) { return q; }
/// The same rotation, with all four fields negated.
constexpr skequat operator-(const skequat& q) { return {-q.x, -q.y, -q.z, -q.w}; }

/// The Hamilton product. Unlike a product of matrices it applies b first, then a.
constexpr skequat operator*(const skequat& a, const skequat& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
constexpr skequat& operator*=(skequat& a, const skequat& b) { return a = a * b; }
inline skequat* KEQuatMultiply(skequat* out, const skequat* a, const skequat* b) { return &(*out = *a * *b); }

/// The conjugate, which is the inverse of a unit quaternion.
inline skequat* KEQuatInverse(skequat* out, const skequat* q) { return &(*out = {-q->x, -q->y, -q->z, q->w}); }

/// Leaves the zero quaternion as it is.
skequat* KEQuatNormalize(skequat* q);

/// Turns from a (t = 0) to b (t = 1) the short way, at constant speed. Gives a for any t when the two all but agree.
skequat* KEQuatSlerp(skequat* out, const skequat* a, const skequat* b, float t);

/// The upper-left 3x3 block of m must be a pure rotation.
skequat* KEQuatFromMatrix(skequat* out, const skematrix* m);

/// The shortest rotation that carries one unit direction onto another. For opposite ones that is a half turn about
/// some perpendicular: about y when they lie on the z axis.
skequat* KEQuatFromVec(skequat* out, const skevec3* from, const skevec3* to);

/// Rolls by angles->z, then pitches by angles->x, then yaws by angles->y.
skequat* KEQuatFromEuler(skequat* out, const skevec3* angles);

/// Does nothing.
inline void KEQuatToEuler(skevec3* /*out*/, const skequat* /*q*/) {}

/// `axis` must be of unit length.
skequat* KEQuatFromAxisAngle(skequat* out, const skevec3* axis, float angle);

/// Takes a unit quaternion apart; the angle runs from 0 to 2 pi, and the identity has the axis (0, 0, 0).
void KEQuatToAxisAngle(const skequat* q, skevec3* axis, float* angle);

/// Undoes KEMatrixCombineSRT; each output may be null. Scales come out positive: mirroring is not recognised.
void KEFSplitMatrix(const skematrix* m, skevec3* scale, skequat* rotation, skevec3* translation);

class CKEQuaternion : public RecordClass<skequat> {
public:
    using RecordClass::RecordClass;
    CKEQuaternion() = default;
    constexpr CKEQuaternion(float qx, float qy, float qz, float qw) : RecordClass(skequat{qx, qy, qz, qw}) {}
    /// From Euler angles.
    CKEQuaternion(float pitch, float yaw, float roll) { FromEuler({pitch, yaw, roll}); }

    void Identity() { *this = cQuatE; }
    void Normalize() { KEQuatNormalize(this); }
    void FromEuler(const skevec3& angles) { KEQuatFromEuler(this, &angles); }
};
