/*
 * Checks the view, projection and billboard builders against geometry worked out by hand. The view
 * tests share one camera and expect a view matrix to cancel it; the projection tests send corners
 * of the view volume through each matrix and compare the clip-space results.
 */
#include "math/view.h"

#include "math/scalar.h"
#include "tests/math/near.h"

namespace {

constexpr skevec3 kEye = {5, 1, 2}, kTarget = {0, 1, 2}, kUp = {1, 3, 0};
// Eye minus target is (5, 0, 0), so z is (1, 0, 0); kUp cross z is (0, 0, -3), so x is (0, 0, -1).
// kUp is neither unit length nor perpendicular to z, so a builder has to straighten it.
constexpr skematrix kCamera = KEMatrixFromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0}, kEye);

TEST(View, IsTheInverseOfTheCamera) {
    skematrix view;
    EXPECT_TRUE(Near(kCamera * *KEMatrixLookAtRH(&view, &kEye, &kTarget, &kUp), cIdenMtx));
    EXPECT_TRUE(Near(kCamera * *KEMatrixBuildViewMatrixRH(&view, &kCamera, nullptr), cIdenMtx));

    skevec3 eye, x, y, z;
    KEMatrixInverseLookAtRH(&view, &eye, &z, nullptr, nullptr);
    KEMatrixInverseLookAtRH(&view, nullptr, nullptr, &x, &y);
    EXPECT_TRUE(Near(KEMatrixFromAxes(x, y, z, eye), kCamera));

    KEMatrixBuildViewMatrixRH(&view, &kCamera, CKEVec3(0, 0, 1));
    EXPECT_TRUE(Near(KETransformDirection(view, {0, 0, 1}), {0, 1, 0}));
    KEMatrixLookAtLH(&view, &kEye, &kTarget, &kUp);
    EXPECT_TRUE(Near(KETransformPoint(view, kTarget), {0, 0, 5}));
}

TEST(Projection, MapsTheViewVolumeToDepthsFromZeroToOne) {
    // With near 2 and far 10, a perspective far corner is 10 / 2 = 5 times the near one, so 4
    // becomes 20. A field of view of kPi / 2 gives a half height of 2 at the near plane.
    const struct {
        decltype(&KEMatrixOrthoLH) build;
        float first, second;
        skevec3 nearCorner, farCorner;
    } cases[] = {
        {KEMatrixOrthoRH, 8, 4, {4, 2, -2}, {-4, -2, -10}},
        {KEMatrixOrthoLH, 8, 4, {4, 2, 2}, {-4, -2, 10}},
        {KEMatrixPerspectiveRH, 8, 4, {4, 2, -2}, {-20, -10, -10}},
        {KEMatrixPerspectiveLH, 8, 4, {4, 2, 2}, {-20, -10, 10}},
        {KEMatrixPerspectiveFovRH, kPi / 2, 2, {4, 2, -2}, {-20, -10, -10}},
        {KEMatrixPerspectiveFovLH, kPi / 2, 2, {4, 2, 2}, {-20, -10, 10}},
    };
    for (const auto& c : cases) {
        skematrix m;
        skevec3 corners[] = {c.nearCorner, c.farCorner};
        KEVec3Transform(c.build(&m, c.first, c.second, 2, 10, 0), corners, corners, 2);
        EXPECT_TRUE(Near(corners, {{1, 1, 0}, {-1, -1, 1}})) << &c - cases;
    }
}

TEST(Projection, RollTurnsTheImageAndInvertsTheAspect) {
    skematrix m;
    // At depth 1 the inverted aspect of 1/2 puts the right edge at x = 0.5, and the quarter turn
    // carries that edge to the top.
    skevec3 rightEdge = {0.5f, 0, -1};
    KEVec3Transform(KEMatrixPerspectiveFovRH(&m, kPi / 2, 2, 1, 100, kPi / 2), &rightEdge, &rightEdge, 1);
    EXPECT_TRUE(Near(rightEdge, {0, 1, 0}));
}

TEST(Billboard, FollowsTheCameraFreelyOrAboutOneAxis) {
    const skevec3 eye = {3, 4, 12}, x = {1, 0, 0}, z = {0, 0, 1};
    skematrix view, m;
    KEMatrixLookAtRH(&view, &eye, CKEVec3(0), CKEVec3(0, 1, 0));
    EXPECT_TRUE(Near(KETransformPoint(*KEMatrixGetBillboard(&m, &view), z), eye / 13));
    // A locked axis drops its component of the eye direction. LockZ cannot tilt z, so its x axis
    // is checked instead.
    EXPECT_TRUE(Near(KETransformPoint(*KEMatrixGetBillboardLockX(&m, &view), z), KENormalized({0, 4, 12})));
    EXPECT_TRUE(Near(KETransformPoint(*KEMatrixGetBillboardLockY(&m, &view), z), KENormalized({3, 0, 12})));
    EXPECT_TRUE(Near(KETransformPoint(*KEMatrixGetBillboardLockZ(&m, &view), x), KENormalized({3, 4, 0})));
}

}  // namespace
