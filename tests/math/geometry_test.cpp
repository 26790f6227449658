#include "math/geometry.h"

#include "math/scalar.h"
#include "math/view.h"
#include "tests/math/near.h"

namespace {

TEST(Plane, IsNormalizedOnlyWhenBuiltFromFloats) {
    const float values[] = {0, 0, 2, 4};
    EXPECT_TRUE(Near(CKEPlane(0, 0, 2, 4), skeplane{0, 0, 1, 2}));
    EXPECT_TRUE(Near(CKEPlane(values), skeplane{0, 0, 1, 2}));
    EXPECT_TRUE(Near(CKEPlane(skeplane{0, 0, 2, 4}), values));
    EXPECT_TRUE(Near(CKEPlane(0, 0, 0, 5), skeplane{}));

    CKEPlane plane;
    plane.FromPoints(CKEVec3(0, 0, 1), CKEVec3(1, 0, 1), CKEVec3(2, 1, 1));
    EXPECT_TRUE(Near(plane, skeplane{0, 0, 0.7071068f, -0.7071068f}));
    EXPECT_TRUE(Near(plane.GetNormal(), {0, 0, 1}));
}

TEST(Plane, MeetsALineBeyondItsPointsButNotAParallelOne) {
    const CKEPlane plane(0, 0, 1, 0);
    const CKEVec3 a(1, 2, 5);
    skevec3 point = {};
    float t = 0;
    EXPECT_EQ(plane.IntersectLine(&point, &t, a, CKEVec3(1, 2, 3)), 0);
    EXPECT_EQ(plane.IntersectLine(&point, &t, a, CKEVec3(7, 7, 5)), -1);
    EXPECT_EQ(plane.IntersectLine(&point, &t, a, a), -1);
    EXPECT_TRUE(Near(point, {1, 2, 0}));
    EXPECT_EQ(t, 5);

    EXPECT_EQ(plane.IntersectLine(nullptr, &t, a, CKEVec3(1, 2, 9)), -1);
    EXPECT_EQ(t, -5);
}

TEST(Line, PointsFromItsSecondPointToItsFirst) {
    CKELine line(CKEVec3(0, 0, 1), CKEVec3(0, 0, 3));
    EXPECT_EQ(line.FromPoints(CKEVec3(5, 0, 0), CKEVec3(5, 5e-5f, 0)), 0);
    EXPECT_TRUE(Near(line, skeline{{0, 0, 1}, {0, 0, -1}}));
}

TEST(Picking, RayStartsOnTheNearPlaneAndPointsAtTheCamera) {
    skematrix view, projection;
    KEMatrixLookAtRH(&view, CKEVec3(10, 0, 0), CKEVec3(0), CKEVec3(0, 1, 0));
    KEMatrixPerspectiveFovRH(&projection, kPi / 2, 2, 1, 100, 0);
    skeline ray;
    EXPECT_TRUE(Near(*KELineFromScreenCoord(&ray, 0.5f, 0.5f, &projection, &view), {{9, 0, 0}, {1, 0, 0}}));
    EXPECT_TRUE(Near(*KELineFromScreenCoord(&ray, 0, 0, &projection, &view), {{9, 1, 2}, KENormalized({1, -1, -2})}));
}

TEST(Picking, MeasuresPointsAndBalls) {
    const skeline xAxis = {{8, 0, 0}, {1, 0, 0}};
    skevec3 closest;
    EXPECT_EQ(KELineIntersectPoint(&xAxis, CKEVec3(5, 3, 4), &closest), 5);
    EXPECT_TRUE(Near(closest, {5, 0, 0}));
    skematrix world;
    EXPECT_EQ(KELineIntersectBall(nullptr, &xAxis, 2, KEMatrixTranslation(&world, 0, 3, 0)), -1);
}

TEST(Picking, HitsABoxOnlyThroughTheInsideOfAFace) {
    const skevec3 half = {1, 2, 3};
    const struct {
        skeline line;
        float result;
    } cases[] = {
        {{{0.9f, 1.9f, 5}, {0, 0, -1}}, 1}, {{{0.9f, 5, 2.9f}, {0, 1, 0}}, 1}, {{{5, 1.9f, 2.9f}, {2, 0, 0}}, 1},
        {{{0, 0, 5}, {0.1f, 0, -1}}, 1},    {{{1, 0, 5}, {0, 0, -1}}, -1},     {{{5, 2.1f, 0}, {1, 0, 0}}, -1},
        {{{0, 5, 3.1f}, {0, 1, 0}}, -1},    {{{0, 0, 0}, {0, 0, 1e-5f}}, -1},
    };
    const skematrix world = KEMatrixFromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {16, 0, 0});
    for (const auto& c : cases) {
        const skeline placed = {KETransformPoint(world, c.line.origin), KETransformDirection(world, c.line.dir)};
        EXPECT_EQ(KELineIntersectBox(nullptr, &c.line, &half, nullptr), c.result) << &c - cases;
        EXPECT_EQ(KELineIntersectBox(nullptr, &placed, &half, &world), c.result) << &c - cases;
    }
    const skematrix singular = {};
    EXPECT_EQ(KELineIntersectBox(nullptr, &cases[0].line, &half, &singular), -1);
}

}  // namespace
