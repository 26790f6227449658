#include "math/quaternion.h"

#include "math/matrix.h"
#include "math/scalar.h"
#include "tests/math/near.h"

namespace {

skematrix MatrixOf(const skequat& q) {
    skematrix m;
    return *KEMatrixRotationQuaternion(&m, &q);
}

skequat Turn(const skevec3& axis, float angle) {
    skequat q;
    return *KEQuatFromAxisAngle(&q, &axis, angle);
}

TEST(Quaternion, AgreesWithTheMatrices) {
    skematrix m;
    CKEQuaternion a(0.3f, 0.5f, 0.7f), inverse;
    const skequat b = Turn({0, 0, 1}, 1);
    EXPECT_TRUE(Near(MatrixOf(a), *KEMatrixRotationYawPitchRoll(&m, 0.5f, 0.3f, 0.7f)));
    EXPECT_TRUE(Near(MatrixOf(b), *KEMatrixRotationZ(&m, 1)));
    EXPECT_TRUE(Near(a * *KEQuatInverse(inverse, a), cQuatE));

    const skematrix bThenA = MatrixOf(b) * MatrixOf(a);
    EXPECT_TRUE(Near(MatrixOf(*KEQuatMultiply(a, a, &b)), bThenA));
}

TEST(Quaternion, NormalizesAllButZero) {
    skequat q = {0, 3, 0, 4}, zero = {};
    EXPECT_TRUE(Near(*KEQuatNormalize(&q), {0, 0.6f, 0, 0.8f}));
    EXPECT_TRUE(Near(*KEQuatNormalize(&zero), {}));
}

TEST(Quaternion, SlerpTakesTheShortArcAtConstantSpeed) {
    const skevec3 z = {0, 0, 1};
    const skequat a = Turn(z, 0.2f), b = Turn(z, 1.8f);
    for (skequat end : {b, -b}) EXPECT_TRUE(Near(*KEQuatSlerp(&end, &a, &end, 0.25f), Turn(z, 0.6f)));
    for (skequat end : {a, -a, Turn(z, 0.2001f)}) EXPECT_TRUE(Near(*KEQuatSlerp(&end, &a, &end, 1), a, 0));
}

TEST(Quaternion, IsRecoveredFromItsMatrixAndItsAxis) {
    for (int i = 0; i < 100; ++i) {
        for (const float angle : {0.5f, 2.5f, kPi, 5.0f}) {
            const skevec3 axis = SpreadDirection(i, 100);
            const skequat q = Turn(axis, angle);
            const skematrix m = MatrixOf(q);
            skequat back;
            KEQuatFromMatrix(&back, &m);
            ASSERT_TRUE(Near(back, q) || Near(back, -q)) << i << " by " << angle;

            skevec3 foundAxis;
            float foundAngle;
            KEQuatToAxisAngle(&q, &foundAxis, &foundAngle);
            ASSERT_TRUE(Near(foundAxis, axis));
            ASSERT_NEAR(foundAngle, angle, 1e-5f);
        }
    }
}

TEST(Quaternion, IdentityHasNoAxisEvenWhenRoundedUp) {
    for (const skequat& q : {cQuatE, {0, 0, 0, 1.0000001f}}) {
        skevec3 axis;
        float angle;
        KEQuatToAxisAngle(&q, &axis, &angle);
        EXPECT_TRUE(Near(axis, {}));
        EXPECT_EQ(angle, 0);
    }
}

testing::AssertionResult Carries(const skevec3& from, const skevec3& to) {
    skequat q;
    KEQuatFromVec(&q, &from, &to);
    const auto unit = Near(KELength({KELength({q.x, q.y, q.z}), q.w, 0}), 1.0f);
    return unit ? Near(KETransformDirection(MatrixOf(q), from), to, 2e-3f) : unit;
}

TEST(Quaternion, FromVecCarriesAnyDirectionOntoAnyOther) {
    for (int i = 0; i < 1000; ++i) {
        const skevec3 v = KENormalized(SpreadDirection(i, 1000) * 3);
        for (const skevec3& to : {v, -v, SpreadDirection(i * 7 % 1000, 1000)}) ASSERT_TRUE(Carries(v, to)) << i;
    }
    for (const skevec3& v : {skevec3{1, 0, 0}, {0, 1, 0}, {0.6f, 0, 0.8f}, {1e-6f, 1e-6f, 1}}) {
        EXPECT_TRUE(Carries(v, -v));
    }
    EXPECT_TRUE(Carries({0, 0, -1}, {5e-5f, 0, 1}));
}

TEST(Quaternion, ACameraTurnsRoundAboutY) {
    const skevec3 forward = {0, 0, -1}, backward = {0, 0, 1};
    skequat q;
    EXPECT_TRUE(Near(*KEQuatFromVec(&q, &forward, &backward), {0, 1, 0, 0}));
}

TEST(SplitMatrix, UndoesCombineSRT) {
    const skevec3 s = {2, 3, 4}, t = {5, 6, 7};
    const CKEQuaternion q(0.3f, 0.5f, 0.7f);
    skematrix m;
    skevec3 scale, translation;
    skequat rotation;
    KEFSplitMatrix(KEMatrixCombineSRT(&m, &s, q, &t), &scale, nullptr, &translation);
    KEFSplitMatrix(&m, nullptr, &rotation, nullptr);
    EXPECT_TRUE(Near(scale, s));
    EXPECT_TRUE(Near(rotation, q));
    EXPECT_TRUE(Near(translation, t));
}

}  // namespace
