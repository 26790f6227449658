/*
 * Builds view matrices, projections and billboard rotations for row vectors, with the translation
 * in the last row. The exported functions choose the handedness and viewing direction, and the
 * unnamed namespace does the arithmetic. Projections are built upright and then pass through
 * Rolled. Inputs are read in full before `out` is written.
 */
#include "math/view.h"

namespace {

// The sign of view-space z in front of the camera.
constexpr float kLeftHanded = 1, kRightHanded = -1;

// The axes become columns, so a point's view coordinates are its dot products with them, and the
// last row takes `eye` to the origin. `up` is normalised first because KENormalized leaves a cross
// product alone if its squared length is at most 1e-8.
skematrix View(const skevec3& eye, const skevec3& zDirection, const skevec3& up) {
    const skevec3 z = KENormalized(zDirection);
    const skevec3 x = KENormalized(KECross(KENormalized(up), z));
    const skevec3 y = KECross(z, x);
    return KEMatrixFromAxes({x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z},
                            {-KEDot(x, eye), -KEDot(y, eye), -KEDot(z, eye)});
}

// The turn stands on the right, so it acts after the projection and leaves depth alone.
skematrix Rolled(const skematrix& projection, float roll) {
    skematrix turn;
    return roll == 0 ? projection : projection * *KEMatrixRotationZ(&turn, roll);
}

// Left-handed with zn = 1 and zf = 101, depth is 0.01 * z - 0.01: 0 at z = 1 and 1 at z = 101. The
// two distances must differ.
skematrix Ortho(float forward, float width, float height, float zn, float zf) {
    return KEMatrixFromAxes({2 / width, 0, 0}, {0, 2 / height, 0}, {0, 0, forward / (zf - zn)}, {0, 0, zn / (zn - zf)});
}

// w receives the distance in front of the camera. Right-handed with zn = 1 and zf = 2, a point at
// z = -2 gets -2 * -2 - 2 = 2 and w = 2, so its depth is 1.
skematrix Perspective(float forward, float xScale, float yScale, float zn, float zf) {
    return {{xScale, 0, 0, 0,                          //
             0, yScale, 0, 0,                          //
             0, 0, forward * zf / (zf - zn), forward,  //
             0, 0, zn * zf / (zn - zf), 0}};
}

skematrix PerspectiveFov(float forward, float fovY, float aspect, float zn, float zf, float roll) {
    // At 90 degrees yScale is 1, so aspect 2 gives an xScale of 0.5 without roll and 2 with it.
    if (roll != 0) aspect = 1 / aspect;
    const float yScale = static_cast<float>(1 / std::tan(double{fovY} / 2));
    return Rolled(Perspective(forward, yScale / aspect, yScale, zn, zf), roll);
}

float Atan2(double y, double x) { return static_cast<float>(std::atan2(y, x)); }

skevec3 BackwardAxis(const skematrix& view) { return KEMatrixColumn3(view, 2); }

}  // namespace

skematrix* KEMatrixLookAtRH(skematrix* out, const skevec3* eye, const skevec3* at, const skevec3* up) {
    return &(*out = View(*eye, *eye - *at, *up));
}

skematrix* KEMatrixLookAtLH(skematrix* out, const skevec3* eye, const skevec3* at, const skevec3* up) {
    return &(*out = View(*eye, *at - *eye, *up));
}

skematrix* KEMatrixBuildViewMatrixRH(skematrix* out, const skematrix* world, const skevec3* up) {
    const skevec3 eye = KEMatrixRow3(*world, kTranslationRow), ownUp = KEMatrixRow3(*world, 1);
    // A point one unit ahead of the camera. Only its direction from `eye` matters, since View
    // normalises it.
    skevec3 at = {0, 0, -1};
    KEVec3Transform(world, &at, &at, 1);
    return KEMatrixLookAtRH(out, &eye, &at, up ? up : &ownUp);
}

void KEMatrixInverseLookAtRH(const skematrix* view, skevec3* eye, skevec3* zAxis, skevec3* xAxis, skevec3* yAxis) {
    skematrix camera;
    KEMatrixGetBillboard(&camera, view);
    // The translation row holds the negated dot products of the eye with the axes, so turning it
    // back to world space gives minus the eye.
    if (eye) *eye = -KETransformDirection(camera, KEMatrixRow3(*view, kTranslationRow));
    if (xAxis) *xAxis = KEMatrixRow3(camera, 0);
    if (yAxis) *yAxis = KEMatrixRow3(camera, 1);
    if (zAxis) *zAxis = KEMatrixRow3(camera, 2);
}

skematrix* KEMatrixOrthoLH(skematrix* out, float width, float height, float zn, float zf, float roll) {
    return &(*out = Rolled(Ortho(kLeftHanded, width, height, zn, zf), roll));
}

skematrix* KEMatrixOrthoRH(skematrix* out, float width, float height, float zn, float zf, float roll) {
    return &(*out = Rolled(Ortho(kRightHanded, width, height, zn, zf), roll));
}

skematrix* KEMatrixPerspectiveLH(skematrix* out, float width, float height, float zn, float zf, float roll) {
    return &(*out = Rolled(Perspective(kLeftHanded, 2 * zn / width, 2 * zn / height, zn, zf), roll));
}

skematrix* KEMatrixPerspectiveRH(skematrix* out, float width, float height, float zn, float zf, float roll) {
    return &(*out = Rolled(Perspective(kRightHanded, 2 * zn / width, 2 * zn / height, zn, zf), roll));
}

skematrix* KEMatrixPerspectiveFovLH(skematrix* out, float fovY, float aspect, float zn, float zf, float roll) {
    return &(*out = PerspectiveFov(kLeftHanded, fovY, aspect, zn, zf, roll));
}

skematrix* KEMatrixPerspectiveFovRH(skematrix* out, float fovY, float aspect, float zn, float zf, float roll) {
    return &(*out = PerspectiveFov(kRightHanded, fovY, aspect, zn, zf, roll));
}

// Columns become rows: this transpose undoes the view's rotation.
skematrix* KEMatrixGetBillboard(skematrix* out, const skematrix* view) {
    return &(*out = KEMatrixFromAxes(KEMatrixColumn3(*view, 0), KEMatrixColumn3(*view, 1), BackwardAxis(*view)));
}

// Only y and z set the angle: an axis of (0, 1, 0) gives -90 degrees.
skematrix* KEMatrixGetBillboardLockX(skematrix* out, const skematrix* view) {
    const skevec3 back = BackwardAxis(*view);
    return KEMatrixRotationX(out, -Atan2(back.y, back.z));
}

skematrix* KEMatrixGetBillboardLockY(skematrix* out, const skematrix* view) {
    const skevec3 back = BackwardAxis(*view);
    return KEMatrixRotationY(out, Atan2(back.x, back.z));
}

// Measured from x, where the other two locks measure from z.
skematrix* KEMatrixGetBillboardLockZ(skematrix* out, const skematrix* view) {
    const skevec3 back = BackwardAxis(*view);
    return KEMatrixRotationZ(out, Atan2(back.y, back.x));
}
