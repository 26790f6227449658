#include "math/frustum.h"

#include "math/quaternion.h"
#include "math/scalar.h"
#include "math/view.h"
#include "tests/math/near.h"

namespace {

/// From the origin down -z, reaching as far to each side as it is deep, from 1 to 100.
sKECULLINFO SquareFrustum() {
    skematrix projection;
    sKECULLINFO info;
    KEGetCullInfo(&info, &cIdenMtx, KEMatrixPerspectiveFovRH(&projection, kPi / 2, 1, 1, 100, 0));
    return info;
}

TEST(Frustum, PlanesFaceInward) {
    const sKECULLINFO info = SquareFrustum();
    const skevec3 inward[] = {{0, 0, -1}, {0, 0, 1}, {1, 0, -1}, {-1, 0, -1}, {0, -1, -1}, {0, 1, -1}};
    for (int k = 0; k < kSolidFaces; ++k) {
        const skeplane& p = info.planeFrustum[k];
        EXPECT_TRUE(Near(KENormalized({p.a, p.b, p.c}), KENormalized(inward[k]), 1e-3f)) << k;
    }
    EXPECT_TRUE(Near(info.vecFrustum[4], {-100.1f, -100.1f, -100}, 1e-2f));
    EXPECT_TRUE(Near(info.vecFrustum[7], {100, 100, -100}, 1e-2f));
}

// Here the camera looks almost exactly along x, which leaves elements of the matrix tiny but not 0.
TEST(Frustum, CornersStayAccurateAsTheSeaCameraEasesToAQuarterTurn) {
    const CKEVec3 eye(45.04279f, 5.124003f, -6.049265f);
    const float top = std::tan(kPi / 6), aspect = 0.5625f;
    skematrix world, view, projection;
    KEMatrixPerspectiveFovRH(&projection, kPi / 3, aspect, 4, 2048, 0);

    float yaw = 1.8413223f;
    for (int frame = 0; frame < 200; ++frame, yaw = KEFLerp(yaw, kPi / 2, 0.1f)) {
        KEMatrixCombineSRT(&world, nullptr, CKEQuaternion(0.17453292f, yaw, 0), eye);
        sKECULLINFO info;
        KEGetCullInfo(&info, KEMatrixBuildViewMatrixRH(&view, &world, nullptr), &projection);
        for (const auto& [corner, depth] : {std::pair{3, 4.0f}, {7, 2048.0f}}) {
            const skevec3 expected = KETransformPoint(world, skevec3{top * aspect, top, -1} * depth);
            ASSERT_TRUE(Near(info.vecFrustum[corner], expected, depth * 2e-3f)) << "frame " << frame;
        }
    }
}

TEST(Culling, RejectsASphereOnlyWhenItIsWhollyBehindAPlane) {
    const sKECULLINFO info = SquareFrustum();
    EXPECT_EQ(KECullSphere(&info, CKEVec3(0, 0, -50), 1), kCullVisible);
    EXPECT_EQ(KECullSphere(&info, CKEVec3(-51, 0, -50), 1), kCullVisible);
    EXPECT_EQ(KECullSphere(&info, CKEVec3(-55, 0, -50), 1), kCullOutside);
}

TEST(Culling, ClassifiesBoxesWithAndWithoutTheirPlanes) {
    const struct {
        const char* what;
        skevec3 low, high;
        int quick, exact;
    } cases[] = {
        {"beyond the far plane", {-1, -1, -120}, {1, 1, -110}, kCullOutside, kCullOutside},
        {"one corner inside", {5, 5, -10}, {50, 50, 5}, kCullVisible, kCullVisible},
        {"around the frustum", {-500, -500, -500}, {500, 500, 500}, kCullStraddling, kCullStraddling},
        {"a rod through it", {-500, -1, -51}, {500, 1, -49}, kCullStraddling, kCullStraddling},
        {"a wall across it", {-500, -500, -51}, {500, 500, -49}, kCullStraddling, kCullStraddling},
        {"past the far right edge", {110, -1, -150}, {120, 1, -90}, kCullStraddling, kCullOutsideExact},
    };
    const sKECULLINFO info = SquareFrustum();
    for (const auto& [what, low, high, quick, exact] : cases) {
        skevec3 corners[kSolidCorners];
        for (int i = 0; i < kSolidCorners; ++i) {
            corners[i] = {(i & 1 ? high : low).x, (i & 2 ? high : low).y, (i & 4 ? low : high).z};
        }
        const skeplane planes[] = {{0, 0, -1, high.z}, {0, 0, 1, -low.z},  {1, 0, 0, -low.x},
                                   {-1, 0, 0, high.x}, {0, -1, 0, high.y}, {0, 1, 0, -low.y}};
        EXPECT_EQ(KECullBox(&info, corners, nullptr), quick) << what;
        EXPECT_EQ(KECullBox(&info, corners, planes), exact) << what;
    }
}

TEST(Culling, AnEdgeCrossesAFaceWhoseBoundaryCountsOnlyClockwise) {
    const skevec3 counterClockwise[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    const skevec3 clockwise[] = {{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}};
    const skeplane plane = {0, 0, 1, 0};
    const struct {
        skevec3 edge[2];
        int counterClockwise, clockwise;
    } cases[] = {
        {{{1, 1, 1}, {1, 1, -1}}, 1, 1}, {{{1, 1, 1}, {1, 1, 0}}, 1, 1}, {{{1, 1, 2}, {1, 1, 1}}, 0, 0},
        {{{3, 1, 1}, {3, 1, -1}}, 0, 0}, {{{1, 1, 0}, {3, 1, 0}}, 0, 0}, {{{2, 1, 1}, {2, 1, -1}}, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EdgeIntersectsFace(c.edge, counterClockwise, &plane), c.counterClockwise) << &c - cases;
        EXPECT_EQ(EdgeIntersectsFace(c.edge, clockwise, &plane), c.clockwise) << &c - cases;
    }
}

}  // namespace
