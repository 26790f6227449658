#pragma once

#include <algorithm>

#include "math/records.h"

// The corners of a frustum and of a box are numbered alike: bit 0 of the index chooses the right side, bit 1 the top
// and bit 2 the far side. Their faces come in the order near, far, left, right, top, bottom.
inline constexpr int kSolidCorners = 8;
inline constexpr int kSolidFaces = 6;

/// A view frustum in world space. For a right-handed camera the normals point inward; their length is at most 1.
struct sKECULLINFO {
    skevec3 vecFrustum[kSolidCorners];
    skeplane planeFrustum[kSolidFaces];
};

/// What must be drawn has the bit kCullVisible set.
enum eCullResult {
    kCullOutside = 0,       ///< wholly behind one plane of the frustum
    kCullOutsideExact = 1,  ///< outside, though behind no single plane
    kCullVisible = 2,       ///< a box with a corner inside, or a sphere that no plane rejects
    kCullStraddling = 3,    ///< a box with no corner inside that reaches into the frustum, or may
};

/// How far a corner that is pushed out lies from the centre of the screen, in normalised device coordinates.
inline constexpr float kFrustumMargin = 1.001f;

/// Corners 0 to 3 in normalised device coordinates. Each library defines its own.
extern const skevec3 kFrustumNearCorners[4];

/// Both return 0.
int KEGetCullInfo(sKECULLINFO* info, const skematrix* inverseViewProjection);
int KEGetCullInfo(sKECULLINFO* info, const skematrix* view, const skematrix* projection);

/// Returns kCullOutside or kCullVisible.
int KECullSphere(const sKECULLINFO* info, const skevec3* center, float radius);

/// The planes of a frustum by coefficient, so that a point meets all of them at once. The two that follow the six hold
/// every point.
struct sKEPlaneRows {
    static constexpr int kRows = 8;
    float a[kRows], b[kRows], c[kRows], d[kRows];
};

void KEGetPlaneRows(sKEPlaneRows* out, const sKECULLINFO* info);

/// Whether a point lies on the inner side of every plane, or on one. For the rows of a frustum, a box with such a
/// corner is kCullVisible.
inline bool KEPlaneRowsContain(const sKEPlaneRows& rows, const skevec3& point) {
    float distances[sKEPlaneRows::kRows];
    for (int k = 0; k < sKEPlaneRows::kRows; ++k) {
        distances[k] = rows.a[k] * point.x + rows.b[k] * point.y + rows.c[k] * point.z + rows.d[k];
    }
    // In halves, so that the compiler can compare four at a time.
    float least[sKEPlaneRows::kRows / 2];
    for (int k = 0; k < sKEPlaneRows::kRows / 2; ++k) least[k] = std::min(distances[k], distances[k + 4]);
    return std::min(std::min(least[0], least[1]), std::min(least[2], least[3])) >= 0;
}

/// Classifies a box by its eight corners and returns an eCullResult. `planes` are its six faces with their normals
/// pointing inward; when it is null, every case that the corners leave open is kCullStraddling.
int KECullBox(const sKECULLINFO* info, const skevec3* corners, const skeplane* planes);

/// 1 when the segment between the two points at `edge` crosses the convex quadrilateral of the four points at `face`,
/// which lies in `plane`; otherwise 0.
int EdgeIntersectsFace(const skevec3* edge, const skevec3* face, const skeplane* plane);
