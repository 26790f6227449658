/*
 * Builds planes and lines and measures lines against points, balls and boxes. Lines are infinite,
 * so a hit may lie behind the origin. KEPlaneIntersectLine is the shared step, which the box test
 * repeats for one face after another. It normalises the direction itself, so its distance does not
 * depend on the length passed in.
 */
#include "math/geometry.h"

#include <iterator>

namespace {

constexpr float kHit = 1, kMiss = -1;

skevec3 CycleAxes(const skevec3& v) { return {v.y, v.z, v.x}; }

/// Whether a line passes through the inside of one of the two faces of a box that lie across z.
bool CrossesZFace(const skeline& line, const skevec3& half) {
    // The plane equation is z + offset = 0, so the offset half.z stands for the face at -half.z.
    for (const float offset : {half.z, -half.z}) {
        const skeplane face = {0, 0, 1, offset};
        skevec3 p;
        if (KEPlaneIntersectLine(&p, nullptr, &face, &line) && std::fabs(p.x) < half.x && std::fabs(p.y) < half.y) {
            return true;
        }
    }
    return false;
}

}  // namespace

skeplane* KEPlaneNormalize(skeplane* out, const skeplane* in) {
    const float length = KELength(KEPlaneNormal(*in));
    // Written this way round, the test also catches a length that is NaN.
    if (!(length > kEpsilon)) return &(*out = {});
    const float scale = 1 / length;
    return &(*out = {in->a * scale, in->b * scale, in->c * scale, in->d * scale});
}

skevec3* KEPlaneIntersectLine(skevec3* out, float* t, const skeplane* plane, const skeline* line) {
    const skevec3 dir = KENormalized(line->dir);
    const float approach = -KEDot(dir, KEPlaneNormal(*plane));
    if (std::fabs(approach) <= kEpsilon) return nullptr;

    // Distance and approach both scale with the normal's length, so it cancels out. From (0, 0, 5)
    // along (0, 0, -1) to the plane z = 0, approach is 1 and the distance 5 / 1 = 5.
    const float distance = KEPlaneDistance(*plane, line->origin) / approach;
    if (out) *out = line->origin + dir * distance;
    if (t) *t = distance;
    return out;
}

skevec3* KEPlaneIntersectLine(skevec3* out, float* t, const skeplane* plane, const skevec3* a, const skevec3* b) {
    const skeline line = {*a, *b - *a};
    return KEPlaneIntersectLine(out, t, plane, &line);
}

int CKEPlane::FromPointNormal(const skevec3* point, const skevec3* normal) {
    *this = skeplane{normal->x, normal->y, normal->z, -KEDot(*point, *normal)};
    return 0;
}

int CKEPlane::FromPoints(const skevec3* p0, const skevec3* p1, const skevec3* p2) {
    const skevec3 normal = KECross(KENormalized(*p1 - *p0), KENormalized(*p2 - *p1));
    return FromPointNormal(p2, &normal);
}

skeline* KELineFromPoint(skeline* line, const skevec3* p0, const skevec3* p1) {
    const skevec3 dir = *p0 - *p1;
    const float squaredLength = KEDot(dir, dir);
    if (squaredLength < kEpsilon) return nullptr;
    // Divided here, because KEVec3Normalize leaves a vector of exactly that squared length as it is.
    return &(*line = {*p0, dir * (1 / std::sqrt(squaredLength))});
}

skeline* KELineFromScreenCoord(skeline* line, float sx, float sy, const skematrix* projection, const skematrix* view) {
    // Screen y runs down and device y runs up, so (0.5, 0.25) becomes (0, 0.5).
    const float x = 2 * sx - 1, y = 1 - 2 * sy;
    skevec3 ends[] = {{x, y, 0}, {x, y, 1}};
    skematrix inverse;
    // The projection needs the full inverse, because KEMatrixInverse takes no account of the
    // fourth column, which a perspective matrix uses.
    KEVec3Transform(KEMatrixInverseEx(&inverse, projection), ends, ends, std::size(ends));
    if (KEMatrixInverse(&inverse, view, nullptr)) KEVec3Transform(&inverse, ends, ends, std::size(ends));
    KELineFromPoint(line, &ends[0], &ends[1]);
    return line;
}

float KELineIntersectPoint(const skeline* line, const skevec3* point, skevec3* closest) {
    const skevec3 dir = KENormalized(line->dir);
    const skevec3 nearest = line->origin + dir * KEDot(*point - line->origin, dir);
    const float distance = KELength(nearest - *point);
    if (closest) *closest = nearest;
    return distance;
}

float KELineIntersectBall(skevec3* /*hit*/, const skeline* line, float radius, const skematrix* world) {
    const skevec3 center = KEMatrixRow3(*world, kTranslationRow);
    // The scale in the matrix is ignored, so the radius must be in world units: 5 with the centre
    // 3 away from the line gives 2.
    return radius - KELineIntersectPoint(line, &center, nullptr);
}

float KELineIntersectBox(skevec3* /*hit*/, const skeline* line, const skevec3* half, const skematrix* world) {
    skeline local = *line;
    if (world) {
        skematrix toBox;
        if (!KEMatrixInverse(&toBox, world, nullptr)) return kMiss;
        // Moving the line into the box's space keeps the faces square to the axes, however the box
        // is turned.
        local = {KETransformPoint(toBox, line->origin), KETransformDirection(toBox, line->dir)};
    }
    if (KEDot(local.dir, local.dir) < kEpsilon) return kMiss;

    // Each axis takes its turn as z.
    skevec3 extent = *half;
    // With half (1, 2, 3) the extent across z is 3, then 1, then 2, so the three turns cover all
    // six faces.
    for (int axis = 0; axis < 3; ++axis) {
        if (CrossesZFace(local, extent)) return kHit;
        local = {CycleAxes(local.origin), CycleAxes(local.dir)};
        extent = CycleAxes(extent);
    }
    return kMiss;
}
