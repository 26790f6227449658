#pragma once

#include "math/matrix.h"

// Views. A right-handed camera looks down its -z axis, a left-handed one down +z. With `up` along the line of sight
// the result is singular.

skematrix* KEMatrixLookAtRH(skematrix* out, const skevec3* eye, const skevec3* at, const skevec3* up);
skematrix* KEMatrixLookAtLH(skematrix* out, const skevec3* eye, const skevec3* at, const skevec3* up);

/// The view of a camera with the given world matrix. A null `up` stands for the camera's own y axis.
skematrix* KEMatrixBuildViewMatrixRH(skematrix* out, const skematrix* world, const skevec3* up);

/// Reads a camera's position and axes from its view; it looks along -zAxis. Each output may be null.
void KEMatrixInverseLookAtRH(const skematrix* view, skevec3* eye, skevec3* zAxis, skevec3* xAxis, skevec3* yAxis);

/// Both do nothing.
inline void KEMatrixBuildViewMatrixLH(skematrix*, const skematrix*, const skevec3*) {}
inline void KEMatrixInverseLookAtLH(const skematrix*, skevec3*, skevec3*, skevec3*, skevec3*) {}

// Projections. They map x and y to -1..1, the near distance `zn` to depth 0 and the far distance `zf` to depth 1, and
// then turn the image by `roll`.

/// `width` and `height` are those of the view volume at the near plane.
skematrix* KEMatrixOrthoLH(skematrix* out, float width, float height, float zn, float zf, float roll);
skematrix* KEMatrixOrthoRH(skematrix* out, float width, float height, float zn, float zf, float roll);
skematrix* KEMatrixPerspectiveLH(skematrix* out, float width, float height, float zn, float zf, float roll);
skematrix* KEMatrixPerspectiveRH(skematrix* out, float width, float height, float zn, float zf, float roll);

/// `fovY` is the full vertical field of view and `aspect` is width over height. Any roll but 0 is taken for a screen
/// on its side and inverts the aspect.
skematrix* KEMatrixPerspectiveFovLH(skematrix* out, float fovY, float aspect, float zn, float zf, float roll);
skematrix* KEMatrixPerspectiveFovRH(skematrix* out, float fovY, float aspect, float zn, float zf, float roll);

// Billboards: rotations that follow the camera of a view matrix, freely or about one axis only.

skematrix* KEMatrixGetBillboard(skematrix* out, const skematrix* view);
skematrix* KEMatrixGetBillboardLockX(skematrix* out, const skematrix* view);
skematrix* KEMatrixGetBillboardLockY(skematrix* out, const skematrix* view);
skematrix* KEMatrixGetBillboardLockZ(skematrix* out, const skematrix* view);

/// Of the "El" forms only this one follows the camera; the others give the identity.
inline skematrix* KEMatrixGetBillboardLockYEl(skematrix* out, const skematrix* view) {
    return KEMatrixGetBillboardLockY(out, view);
}
inline skematrix* KEMatrixGetBillboardEl(skematrix* out, const skematrix*) { return KEMatrixIdentity(out); }
inline skematrix* KEMatrixGetBillboardLockXEl(skematrix* out, const skematrix*) { return KEMatrixIdentity(out); }
inline skematrix* KEMatrixGetBillboardLockZEl(skematrix* out, const skematrix*) { return KEMatrixIdentity(out); }
