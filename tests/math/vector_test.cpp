#include "math/vector.h"

#include <type_traits>

#include "math/geometry.h"
#include "math/quaternion.h"
#include "tests/math/near.h"

namespace {

template <class Class, class Record>
constexpr bool kIsItsRecord =
    sizeof(Class) == sizeof(Record) && std::conjunction_v<std::is_trivial<Class>, std::is_convertible<Record, Class>,
                                                          std::is_convertible<Class&, Record*>>;
static_assert(kIsItsRecord<CKEVec2, skevec2> && kIsItsRecord<CKEVec3, skevec3> && kIsItsRecord<CKEVec4, skevec4>);
static_assert(kIsItsRecord<CKEMatrix, skematrix> && kIsItsRecord<CKEQuaternion, skequat>);
static_assert(kIsItsRecord<CKEPlane, skeplane> && kIsItsRecord<CKELine, skeline>);
static_assert(!std::is_constructible_v<CKEVec4, CKEVec3>, "it would read beyond the shorter vector");

TEST(Vector, OperatorsWorkPerComponentOnClassesAndRecords) {
    const CKEVec3 a(1, 2, 3);
    const skevec3 b = {4, 6, 12};
    EXPECT_TRUE(Near((a + b) * 2 - a * b / 2.0f, {8, 10, 12}));
    CKEVec3 v(0, 0, 0);
    (((v += b) /= a) *= -a) -= +a;
    EXPECT_TRUE(Near(v, {-5, -8, -15}));

    CKEVec2 u(1, 2);
    (((u += CKEVec2(3)) *= skevec2{2, 3}) /= skevec2{4, 5}) *= 2;
    EXPECT_TRUE(Near(u - -u / 2, {6, 9}));
    EXPECT_TRUE(Near(-CKEVec4(1, 2, 3, 4), {-1, -2, -3, 4}));
}

TEST(Vector, ConvertsBetweenSizesAndToFloats) {
    const float values[] = {1, 2, 3, 4};
    CKEVec4 v4(values);
    CKEVec3 v3(v4);
    CKEVec2 v2(0);
    EXPECT_TRUE(Near(v3, {1, 2, 3}));
    EXPECT_TRUE(Near(v2 = v4, {1, 2}));
    EXPECT_TRUE(Near(v4 = v3, {1, 2, 3, 0}));
    EXPECT_TRUE(Near(v4 = v2, {1, 2, 0, 0}));
    EXPECT_TRUE(Near(v3 = v2, {1, 2, 0}));
    EXPECT_TRUE(Near(v3 = 7, {7, 7, 7}));

    v3 = {4, 5, 6};
    v3[size_t{1}] = v3[2];
    const float* floats = v3;
    EXPECT_EQ(floats[1], 6);
}

TEST(Vector, ComparesWithAnAbsoluteTolerance) {
    EXPECT_TRUE(CKEVec3(0.001f, 0, 0) == CKEVec3(0.001000005f, 0, 0));
    EXPECT_TRUE(CKEVec3(1, 2, 3) != CKEVec3(1, 2, 3.00001f));
    EXPECT_TRUE(CKEVec2(0, 1e-8f) == CKEVec2(0));
    EXPECT_TRUE(CKEVec2(0, 2e-8f) != CKEVec2(0));
}

TEST(Vector, ProductsAndLerpsMayOverwriteAnInput) {
    CKEVec3 a(1, 2, 3), b(4, 5, 6);
    EXPECT_TRUE(Near(*KEVec3Cross(a, a, b), {-3, 6, -3}));
    EXPECT_TRUE(Near(*KEVec3Lerp(b, a, b, 2), {11, 4, 15}));
    CKEVec4 c(1, 2, 3, 4), d(3, 2, 1, 2);
    EXPECT_EQ(KEVec4Dot(c, d), 18);
    EXPECT_TRUE(Near(*KEVec4Modulate(d, c, d), {3, 4, 3, 8}));
    EXPECT_TRUE(Near(*KEVec4Lerp(c, c, d, 0.5f), {2, 3, 3, 6}));
}

TEST(Vector, NormalizeLeavesAShortVectorAndReportsItsSquaredLength) {
    struct {
        CKEVec3 v, unit;
        float reported;
    } cases[] = {
        {{3, 0, 4}, {0.6f, 0, 0.8f}, 5},
        {{0, 0, 0}, {0, 0, 0}, 0},
        {{1e-5f, 0, 0}, {1e-5f, 0, 0}, 1e-10f},
    };
    for (auto& c : cases) {
        EXPECT_FLOAT_EQ(c.v.Normalize(), c.reported);
        EXPECT_TRUE(Near(c.v, c.unit, 1e-7f));
    }
    CKEVec2 flat(3, 4);
    EXPECT_EQ(flat.Normalize(), 5);
    EXPECT_FLOAT_EQ(flat.Length(), 1);
}

TEST(Vector, FourVectorsNormalizeAsPointsOrDirections) {
    struct {
        CKEVec4 v, unit;
        float squaredLength;
    } cases[] = {
        {{4, 0, 0, 2}, {1, 0, 0, 1}, 4},
        {{0, 3, 4, 0}, {0, 0.6f, 0.8f, 0}, 25},
        {{1e-5f, 0, 0, 1}, {0, 0, 0, 1}, 1e-10f},
        {{1e-5f, 0, 0, 0}, {1e-5f, 0, 0, 0}, 1e-10f},
    };
    for (auto& c : cases) {
        EXPECT_FLOAT_EQ(c.v.Normalize(), c.squaredLength);
        EXPECT_TRUE(Near(c.v, c.unit, 1e-7f));
    }
    CKEVec4 v(3, 4, 0, 100);
    EXPECT_EQ(v.Length(), 5);
    EXPECT_EQ(v.Normalize3(), 25);
    EXPECT_TRUE(Near(v, {0.6f, 0.8f, 0, 100}));
}

TEST(Color, PacksRedHighAndUnpacksRedLow) {
    EXPECT_EQ(CKEVec3(1, 0.5f, 0).ToInt32(), 0x00FF7F00u);
    EXPECT_EQ(CKEVec4(-1, 2, 0.25f, NAN).ToInt32(), 0x00FF3FFFu);
    EXPECT_EQ(ClrARGB2ABGR(0x11223344), 0x11443322u);

    CKEVec3 rgb;
    CKEVec4 rgba;
    rgb.FromInt32(0xCCFF3300);
    rgba.FromInt32(0xCCFF3300);
    EXPECT_TRUE(Near(rgb, {0, 0.2f, 1}));
    EXPECT_TRUE(Near(rgba, {0, 0.2f, 1, 0.8f}));
    EXPECT_TRUE(Near(*KEVec4ColorFromInt(rgba, 0x3300CCFF), {1, 0.8f, 0, 0.2f}, 0));
}

}  // namespace
