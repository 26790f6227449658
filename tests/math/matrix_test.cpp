#include "math/matrix.h"

#include "math/quaternion.h"
#include "math/scalar.h"
#include "tests/math/near.h"

namespace {

constexpr skematrix kCounting = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
constexpr skematrix kSwapXY = KEMatrixFromAxes({0, 1, 0}, {1, 0, 0}, {0, 0, 1});

skevec3 Moved(const skematrix* m, skevec3 point) {
    KEVec3Transform(m, &point, &point, 1);
    return point;
}

TEST(Matrix, IsRowMajor) {
    CKEMatrix m = kCounting;
    EXPECT_EQ(m(1, 2), 7);
    EXPECT_TRUE(Near(m.GetRow(3), {13, 14, 15, 16}));
    CKEVec4 columns[3];
    KEMatrixToVec4x3(columns, m);
    EXPECT_TRUE(Near(columns[2], {3, 7, 11, 15}));

    CKEVec4 row(1, 0, 0, 2), column = row;
    KEVec4Transform(m, row, row, 1);
    KEVec4MulMtx(m, column, column);
    EXPECT_TRUE(Near(row, {27, 30, 33, 36}));
    EXPECT_TRUE(Near(column, {9, 21, 33, 45}));

    EXPECT_TRUE(m == kCounting);
    m[15] = 0;
    EXPECT_TRUE(m != kCounting);
}

TEST(Matrix, MultipliesAndTransposesInPlace) {
    skematrix a = kCounting, b = kCounting;
    EXPECT_TRUE(Near(*KEMatrixMultiply(&a, &a, &kSwapXY), {{2, 1, 3, 4, 6, 5, 7, 8, 10, 9, 11, 12, 14, 13, 15, 16}}));
    EXPECT_TRUE(Near(*KEMatrixMultiply(&b, &kSwapXY, &b), {{5, 6, 7, 8, 1, 2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16}}));
    EXPECT_TRUE(Near(*KEMatrixTranspose(&b, &b), {{5, 1, 9, 13, 6, 2, 10, 14, 7, 3, 11, 15, 8, 4, 12, 16}}));

    // An affine matrix needs no more than its first three columns.
    skematrix affine = KEMatrixFromAxes({1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}), product;
    const skematrix expected = affine * kCounting;
    for (const int column : {3, 7, 11, 15}) affine.m[column] = 99;
    EXPECT_TRUE(Near(*KEMatrixMultiplyAffine(&product, &affine, &kCounting), expected));
    EXPECT_TRUE(Near(*KEMatrixMultiplyAffine(&affine, &affine, &kCounting), expected));
}

TEST(Matrix, RotationsFollowTheRightHandRule) {
    skematrix m;
    EXPECT_TRUE(Near(Moved(KEMatrixRotationX(&m, kPi / 2), {1, 2, 3}), {1, -3, 2}));
    EXPECT_TRUE(Near(Moved(KEMatrixRotationY(&m, kPi / 2), {1, 2, 3}), {3, 2, -1}));
    EXPECT_TRUE(Near(Moved(KEMatrixRotationZ(&m, kPi / 2), {1, 2, 3}), {-2, 1, 3}));
    EXPECT_TRUE(Near(Moved(KEMatrixRotationYawPitchRoll(&m, kPi / 2, kPi / 2, kPi / 2), {1, 2, 3}), {1, -3, 2}));
    const skevec3 diagonal = KENormalized({1, 1, 1});
    EXPECT_TRUE(Near(Moved(KEMatrixRotationAxis(&m, &diagonal, kTwoPi / 3), {1, 2, 3}), {3, 1, 2}));
    const skequat longThirdTurn = {2, 2, 2, 2};
    EXPECT_TRUE(Near(Moved(KEMatrixRotationQuaternion(&m, &longThirdTurn), {1, 2, 3}), {3, 1, 2}));
}

TEST(Matrix, CombinesScaleThenRotationThenTranslation) {
    const skevec3 s = {2, 3, 4}, t = {10, 20, 30};
    const skequat quarterTurnZ = {0, 0, 1, 1};
    skematrix m;
    EXPECT_TRUE(Near(Moved(KEMatrixCombineSRT(&m, &s, &quarterTurnZ, &t), {1, 1, 1}), {7, 22, 34}));
    skematrix expected;
    EXPECT_TRUE(Near(*KEMatrixCombineSRT(&m, &s, nullptr, nullptr), *KEMatrixScalingV3(&expected, &s)));
    EXPECT_TRUE(Near(*KEMatrixCombineSRT(&m, nullptr, nullptr, &t), *KEMatrixTranslationV3(&expected, &t)));
}

TEST(Matrix, TransformsArraysOfAnyLengthInPlace) {
    const skematrix m = KEMatrixFromAxes({0, 2, 0}, {0, 0, 3}, {4, 0, 0}, {10, 20, 30});
    for (int count = 0; count < 10; ++count) {
        skevec3 points[10];
        for (int i = 0; i < 10; ++i) points[i] = {float(i), 1, 2};
        KEVec3Transform(&m, points, points, count);
        for (int i = 0; i < 10; ++i) {
            EXPECT_TRUE(Near(points[i], i < count ? skevec3{18, 20.0f + 2 * i, 33} : skevec3{float(i), 1, 2}));
        }
    }
    skevec3 direction = {1, 1, 1};
    KEVec3TransformN(&m, &direction, &direction, 1);
    EXPECT_TRUE(Near(direction, {4, 2, 3}));
}

TEST(Matrix, DividesPointsByWAndSkipsThoseWithout) {
    const skematrix wIsZ = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0}};
    const skevec3 in[] = {{2, 4, 2}, {5, 5, 0}, {1, 2, 1}, {1, 2, -1}};
    skevec3 out[] = {{}, {9, 9, 9}, {}, {}};
    KEVec3Transform(&wIsZ, in, out, 4);
    EXPECT_TRUE(Near(out, {{1, 2, 1}, {9, 9, 9}, {1, 2, 1}, {-1, -2, 1}}));
}

TEST(Matrix, AffineInverseUndoesOrRefuses) {
    const skematrix sheared = KEMatrixFromAxes({2, 1, 0.5f}, {-1, 3, 1}, {0.25f, 2, -4}, {1, 2, 3});
    skematrix m = sheared;
    ASSERT_TRUE(KEMatrixInverse(&m, &m, nullptr));
    EXPECT_TRUE(Near(sheared * m, cIdenMtx));

    skematrix tiny, flat;
    EXPECT_TRUE(KEMatrixInverse(&m, KEMatrixScaling(&tiny, 1e-4f, 1e-4f, 1e-4f), nullptr));
    m = kSwapXY;
    EXPECT_FALSE(KEMatrixInverse(&m, KEMatrixScaling(&flat, 1, 0, 1), nullptr));
    EXPECT_FALSE(KEMatrixInverse(&m, &kCounting, nullptr));
    EXPECT_TRUE(Near(m, kSwapXY, 0));
}

TEST(Matrix, GeneralInverseCopesWithZeroAndTinyPivots) {
    const skematrix tinyPivots = {{1e-20f, 1, 2, 0, 1, 1, 0, 3, 2, 0, 1, 1, 0, 1, 1, 1e-20f}};
    for (const skematrix& m : {kSwapXY, tinyPivots}) {
        skematrix inverse = m;
        EXPECT_TRUE(Near(m * *KEMatrixInverseEx(&inverse, &inverse), cIdenMtx));
    }
}

TEST(Matrix, ReflectsAndCastsShadows) {
    skematrix m;
    const skeplane slope = {0.6f, 0.8f, 0, -5}, floorAtOne = {0, 2, 0, -2};
    EXPECT_TRUE(Near(Moved(KEMatrixReflect(&m, &slope), {6, 8, 7}), {0, 0, 7}));
    const skevec4 lamp = {0, 5, 0, 1}, sun = {1, 1, 0, 0};
    EXPECT_TRUE(Near(Moved(KEMatrixShadow(&m, &floorAtOne, &lamp), {1, 3, 2}), {2, 1, 4}));
    EXPECT_TRUE(Near(Moved(KEMatrixShadow(&m, &floorAtOne, &sun), {1, 3, 2}), {-1, 1, 2}));
}

TEST(Direction, AxisLerpTurnsAtConstantSpeedAndStaysOfUnitLength) {
    const skevec3 x = {1, 0, 0}, y = {0, 1, 0}, nearlyOpposite = {-1, 1e-5f, 0};
    skevec3 out;
    EXPECT_TRUE(Near(*KeVec3AxisLerp(&out, &x, &y, 1 / 3.0f), {0.8660254f, 0.5f, 0}));
    EXPECT_TRUE(Near(*KeVec3AxisLerp(&out, &x, &x, 0.5f), x));
    EXPECT_TRUE(Near(*KeVec3AxisLerp(&out, &x, &nearlyOpposite, 0.5f), y));
    const skevec3 roundedUp = {1.0000001f, 1e-6f, 0};
    EXPECT_TRUE(Near(*KeVec3AxisLerp(&out, &x, &roundedUp, 0.5f), x));
}

TEST(Direction, EmitBiasOpensAConeAroundTheDirection) {
    skevec3 out;
    for (int i = 0; i < 200; ++i) {
        const skevec3 dir = SpreadDirection(i, 200);
        const skevec3 axis = std::fabs(dir.y) > 0.975f ? skevec3{0, KEFSign(dir.y), 0} : dir;
        EXPECT_TRUE(Near(*KEVec3EmitBias(&out, &dir, 0, 1), axis));
        EXPECT_NEAR(KEDot(*KEVec3EmitBias(&out, &dir, 0.5f, i), axis), std::cos(0.5f), 1e-5f);
    }
    const skevec3 up = {0, 1, 0};
    skematrix turn;
    EXPECT_TRUE(Near(*KEVec3EmitBias(&out, &up, 0.5f, 2), Moved(KEMatrixRotationYawPitchRoll(&turn, 2, 0, 0.5f), up)));
}

TEST(Direction, YTurnsOntoItselfAndItsOpposite) {
    skematrix m;
    for (const skevec3& dir : {skevec3{0, 1, 0}, {0, -1, 0}, {0, 1.0000001f, 0}, {1, 0, 0}}) {
        EXPECT_TRUE(Near(Moved(KEMatrixRotationYOnto(&m, &dir), {0, 1, 0}), dir));
    }
}

}  // namespace
