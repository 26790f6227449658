/*
 * Builds a frustum's corners and planes from camera matrices and classifies spheres and boxes
 * against them. KEGetCullInfo has to run first, since the tests read what it fills in. KECullBox
 * goes from cheap to costly: masks of the corners come first, and edges are tested against faces
 * when no corner is inside and no single plane rejects the box.
 */
#include "math/frustum.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "math/geometry.h"

namespace {

constexpr skevec3 kFarCorners[] = {
    {-kFrustumMargin, -kFrustumMargin, 1}, {1, -1, 1}, {-kFrustumMargin, kFrustumMargin, 1}, {1, 1, 1}};

// Three corners per plane, ordered so that FromPoints yields an inward normal for a right-handed
// camera. For the near face, 0, 2, 1 runs up and then down to the right, and the cross product
// points away from the camera.
constexpr uint8_t kPlaneCorners[kSolidFaces][3] = {{0, 2, 1}, {6, 5, 7}, {0, 4, 6}, {7, 5, 1}, {2, 6, 7}, {1, 5, 4}};

constexpr uint8_t kEdges[][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}, {4, 5}, {6, 7},
                                 {4, 6}, {5, 7}, {0, 4}, {2, 6}, {1, 5}, {3, 7}};

// The two differ in the winding of the bottom face, which decides whether its boundary belongs to it.
using FaceTable = uint8_t[kSolidFaces][4];
constexpr FaceTable kBoxFaces = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}, {2, 6, 7, 3}, {0, 1, 5, 4}};
constexpr FaceTable kFrustumFaces = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2},
                                     {1, 3, 7, 5}, {2, 6, 7, 3}, {0, 4, 5, 1}};

/// Bit k is set when the point lies more than `margin` behind plane k.
unsigned OutsideMask(const skeplane* planes, const skevec3& point, float margin = 0) {
    unsigned mask = 0;
    for (int k = 0; k < kSolidFaces; ++k) mask |= unsigned{KEPlaneDistance(planes[k], point) < -margin} << k;
    return mask;
}

/// Whether an edge of the solid with the corners `wire` crosses a face of the other solid.
bool AnyEdgeCrosses(const skevec3* wire, const skevec3* corners, const FaceTable& faces, const skeplane* planes) {
    for (int k = 0; k < kSolidFaces; ++k) {
        const auto [q0, q1, q2, q3] = faces[k];
        const skevec3 face[] = {corners[q0], corners[q1], corners[q2], corners[q3]};
        for (const auto [from, to] : kEdges) {
            const skevec3 edge[] = {wire[from], wire[to]};
            if (EdgeIntersectsFace(edge, face, &planes[k])) return true;
        }
    }
    return false;
}

/// Drops the coordinate along which the plane's normal mostly points.
skevec2 Flatten(const skevec3& v, const skeplane& plane) {
    const float a = std::fabs(plane.a), b = std::fabs(plane.b), c = std::fabs(plane.c);
    if (a > b && a > c) return {v.y, v.z};
    if (b > a && b > c) return {v.x, v.z};
    return {v.x, v.y};
}

bool FaceContains(const skevec3* face, const skeplane& plane, const skevec3& point) {
    const auto turn = [&plane](const skevec3& origin, const skevec3& first, const skevec3& second) {
        const skevec2 r = Flatten(first - origin, plane), s = Flatten(second - origin, plane);
        return r.x * s.y - r.y * s.x;
    };
    // Flattening can mirror the face, depending on which coordinate is dropped, so the winding is
    // measured here instead of assumed.
    const bool counterClockwise = turn(face[0], face[1], face[2]) >= 0;
    for (int i = 0; i < 4; ++i) {
        // For a point on the boundary the turn is 0, which is not left: a counter-clockwise face
        // rejects it and a clockwise one accepts it.
        const bool onTheLeft = turn(face[i], face[(i + 1) % 4], point) > 0;
        if (onTheLeft != counterClockwise) return false;
    }
    return true;
}

}  // namespace

int KEGetCullInfo(sKECULLINFO* info, const skematrix* inverseViewProjection) {
    skevec3* const corners = info->vecFrustum;
    skevec3* const farCorners = std::copy(std::begin(kFrustumNearCorners), std::end(kFrustumNearCorners), corners);
    std::copy(std::begin(kFarCorners), std::end(kFarCorners), farCorners);
    KEVec3Transform(inverseViewProjection, corners, corners, kSolidCorners);

    for (int k = 0; k < kSolidFaces; ++k) {
        const auto [p0, p1, p2] = kPlaneCorners[k];
        CKEPlane plane;
        plane.FromPoints(&corners[p0], &corners[p1], &corners[p2]);
        info->planeFrustum[k] = plane;
    }
    return 0;
}

int KEGetCullInfo(sKECULLINFO* info, const skematrix* view, const skematrix* projection) {
    skematrix product = *view * *projection;
    return KEGetCullInfo(info, KEMatrixInverseEx(&product, &product));
}

void KEGetPlaneRows(sKEPlaneRows* out, const sKECULLINFO* info) {
    for (int k = 0; k < sKEPlaneRows::kRows; ++k) {
        const skeplane plane = k < kSolidFaces ? info->planeFrustum[k] : skeplane{0, 0, 0, 1};
        out->a[k] = plane.a;
        out->b[k] = plane.b;
        out->c[k] = plane.c;
        out->d[k] = plane.d;
    }
}

int KECullSphere(const sKECULLINFO* info, const skevec3* center, float radius) {
    // The normals may be shorter than 1, which shrinks the distances but not the radius, so the
    // test errs toward visible. With a normal of length 0.9, a sphere of radius 1 whose centre is
    // 1.1 behind the plane measures -0.99 and is kept.
    return OutsideMask(info->planeFrustum, *center, radius) != 0 ? kCullOutside : kCullVisible;
}

int KECullBox(const sKECULLINFO* info, const skevec3* corners, const skeplane* planes) {
    unsigned behindAll = ~0u;
    for (int i = 0; i < kSolidCorners; ++i) {
        const unsigned mask = OutsideMask(info->planeFrustum, corners[i]);
        if (mask == 0) return kCullVisible;
        // A bit survives when all eight corners are behind that plane. Masks of 4 and 20 leave 4,
        // so the left plane rejects the box; masks of 4 and 16 leave 0 and decide nothing.
        behindAll &= mask;
    }
    if (behindAll != 0) return kCullOutside;

    // Only the box's planes can prove it outside from here on, so without them the edge tests could change nothing.
    if (!planes) return kCullStraddling;

    // With no box corner inside the frustum and no edge crossing a face, the frustum is either
    // wholly inside the box or wholly apart from it, so one of its corners stands for the rest.
    const bool overlaps = OutsideMask(planes, info->vecFrustum[0]) == 0 ||
                          AnyEdgeCrosses(info->vecFrustum, corners, kBoxFaces, planes) ||
                          AnyEdgeCrosses(corners, info->vecFrustum, kFrustumFaces, info->planeFrustum);
    return overlaps ? kCullStraddling : kCullOutsideExact;
}

int EdgeIntersectsFace(const skevec3* edge, const skevec3* face, const skeplane* plane) {
    const float d0 = KEPlaneDistance(*plane, edge[0]), d1 = KEPlaneDistance(*plane, edge[1]);
    // An end on the plane still goes on to the face test, but an edge lying within the plane is
    // parallel to it and gives 0.
    if ((d0 > 0 && d1 > 0) || (d0 < 0 && d1 < 0)) return 0;
    skevec3 point;
    return KEPlaneIntersectLine(&point, nullptr, plane, &edge[0], &edge[1]) && FaceContains(face, *plane, point);
}
