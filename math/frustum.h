#pragma once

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

/// Classifies a box by its eight corners and returns an eCullResult. `planes` are its six faces with their normals
/// pointing inward; when it is null, every case that the corners leave open is kCullStraddling.
int KECullBox(const sKECULLINFO* info, const skevec3* corners, const skeplane* planes);

/// 1 when the segment between the two points at `edge` crosses the convex quadrilateral of the four points at `face`,
/// which lies in `plane`; otherwise 0.
int EdgeIntersectsFace(const skevec3* edge, const skevec3* face, const skeplane* plane);
