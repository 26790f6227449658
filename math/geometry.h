#pragma once

#include "math/matrix.h"

// Planes.

/// (a, b, c) as it stands, not normalised.
constexpr skevec3 KEPlaneNormal(const skeplane& plane) { return {plane.a, plane.b, plane.c}; }

/// Positive on the side that the normal points to, and scaled by the normal's length.
inline float KEPlaneDistance(const skeplane& plane, const skevec3& point) {
    return KEDot(KEPlaneNormal(plane), point) + plane.d;
}

/// Scales a plane to a unit normal; one without a normal becomes all zeros.
skeplane* KEPlaneNormalize(skeplane* out, const skeplane* in);

/// Finds where a line meets a plane, on either side of its origin. `out` receives the point and `t` its signed distance
/// from the origin; either may be null. Returns `out`, or null with nothing written when the two are parallel.
skevec3* KEPlaneIntersectLine(skevec3* out, float* t, const skeplane* plane, const skeline* line);
/// The same for the line from a through b.
skevec3* KEPlaneIntersectLine(skevec3* out, float* t, const skeplane* plane, const skevec3* a, const skevec3* b);

class CKEPlane : public RecordClass<skeplane> {
public:
    CKEPlane() = default;
    /// Copies without normalising.
    constexpr CKEPlane(const skeplane& plane) : RecordClass(plane) {}
    /// Both normalise.
    CKEPlane(float pa, float pb, float pc, float pd) : RecordClass(skeplane{pa, pb, pc, pd}) { Normalize(); }
    explicit CKEPlane(const float* values) : RecordClass(values) { Normalize(); }

    /// Takes the normal as it is. Returns 0.
    int FromPointNormal(const skevec3* point, const skevec3* normal);
    /// The normal points to the side from which the points run counter-clockwise, and its length is the sine of the
    /// angle at p1. Returns 0.
    int FromPoints(const skevec3* p0, const skevec3* p1, const skevec3* p2);
    void Normalize() { KEPlaneNormalize(this, this); }

    /// The unit normal.
    CKEVec3 GetNormal() const { return KENormalized(KEPlaneNormal(*this)); }
    float PointDistance(const skevec3* point) const { return KEPlaneDistance(*this, *point); }

    /// Returns 0 when KEPlaneIntersectLine returns a point, otherwise -1: always -1 for a null `out`.
    int IntersectLine(skevec3* out, float* t, const skevec3* from, const skevec3* through) const {
        return KEPlaneIntersectLine(out, t, this, from, through) ? 0 : -1;
    }
};

// Lines and picking.

/// The line with its origin at p0 and the unit direction from p1 toward p0. Returns null and writes nothing when the
/// points are less than 1e-4 apart.
skeline* KELineFromPoint(skeline* line, const skevec3* p0, const skevec3* p1);

/// The picking ray through a screen position, from (0, 0) at the top left to (1, 1). Its origin lies on the near plane
/// and its unit direction points back toward the camera. A singular `view` counts as the identity. Returns `line`,
/// which stays as it was when the ray's ends on the near and far planes are less than 1e-4 apart.
skeline* KELineFromScreenCoord(skeline* line, float sx, float sy, const skematrix* projection, const skematrix* view);

/// The distance from a point to a line. `closest`, which may be null, receives the nearest point of the line.
float KELineIntersectPoint(const skeline* line, const skevec3* point, skevec3* closest);

/// How deep a line cuts into the ball around the translation of `world`; negative for a miss. `hit` is not used.
float KELineIntersectBall(skevec3* hit, const skeline* line, float radius, const skematrix* world);

/// 1 when a line passes through the box from -half to half, -1 when it misses or only touches it. `world` places the
/// box and may be null; a singular one gives a miss. `hit` is not used.
float KELineIntersectBox(skevec3* hit, const skeline* line, const skevec3* half, const skematrix* world);

class CKELine : public RecordClass<skeline> {
public:
    using RecordClass::RecordClass;
    CKELine() = default;
    /// Stays unset when the points coincide.
    CKELine(const skevec3* p0, const skevec3* p1) { FromPoints(p0, p1); }

    /// KELineFromPoint. Returns 1, or 0 when the points coincide.
    int FromPoints(const skevec3* p0, const skevec3* p1) { return KELineFromPoint(this, p0, p1) ? 1 : 0; }
};
