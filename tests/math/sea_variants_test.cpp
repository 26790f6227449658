#include "math/frustum.h"
#include "math/view.h"
#include "scenes/sea/variants/inverse_look_at.h"
#include "tests/math/near.h"

TEST(SeaFrustum, OnlyTheTopLeftNearCornerIsPushedOut) {
    sKECULLINFO info;
    KEGetCullInfo(&info, &cIdenMtx);
    const skevec3 expected[] = {{-1, -1, 0}, {1, -1, 0}, {-1.001f, 1.001f, 0}, {1, 1, 0}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(info.vecFrustum[i], expected[i], 0));
}

TEST(SeaView, GivesBackItsEyeTargetAndUp) {
    skematrix view;
    KEMatrixLookAtRH(&view, CKEVec3(1, 5, 7), CKEVec3(1, 2, 3), CKEVec3(0, 1, 0));
    skevec3 eye, target, up;
    KEMatrixInverseLookAtRH(&view, 5, nullptr, &target, nullptr);
    KEMatrixInverseLookAtRH(&view, 5, &eye, nullptr, &up);
    EXPECT_TRUE(Near(eye, {1, 5, 7}));
    EXPECT_TRUE(Near(target, {1, 2, 3}));
    EXPECT_TRUE(Near(up, {0, 0.8f, -0.6f}));
}
