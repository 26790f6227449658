#include "math/frustum.h"
#include "tests/math/near.h"

TEST(HdrFrustum, NearCornersLieJustOutsideTheScreen) {
    sKECULLINFO info;
    KEGetCullInfo(&info, &cIdenMtx);
    const float edge = 0x1.00001p0f;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Near(info.vecFrustum[i], {i & 1 ? edge : -edge, i & 2 ? edge : -edge, 0}, 0));
    }
}
