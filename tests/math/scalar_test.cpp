#include "math/scalar.h"

#include <cstdlib>

#include "math/view.h"
#include "tests/math/near.h"

namespace {

TEST(Scalar, FastRootsGiveTheirKnownEstimates) {
    EXPECT_NEAR(KEFInvSqrt(4), 0.49915f, 1e-5f);
    EXPECT_NEAR(KEFSqrt(16), 3.9087f, 1e-4f);
    EXPECT_NEAR(KEFSqrt(2), 1.4544f, 1e-4f);
}

TEST(HalfFloat, EveryValueSurvivesTheRoundTrip) {
    EXPECT_EQ(KEF16ToFloat(0x3C00), 1);
    EXPECT_EQ(KEF16ToFloat(0x0001), 0x1p-24f);
    EXPECT_EQ(KEF16ToFloat(0xFC00), -INFINITY);
    EXPECT_TRUE(std::signbit(KEF16ToFloat(0x8000)));
    for (unsigned half = 0; half <= 0xFFFF; ++half) {
        const float value = KEF16ToFloat(half);
        const unsigned back = KEFloatToF16(value);
        if ((half & 0x7FFF) > 0x7C00) {
            ASSERT_TRUE(std::isnan(value) && (back & 0x7FFF) > 0x7C00) << half;
        } else {
            ASSERT_EQ(back, value == 0 ? 0 : half);
        }
    }
}

TEST(HalfFloat, TruncatesWhatItCannotHold) {
    const struct {
        float value;
        unsigned half;
    } cases[] = {
        {1.0009765f, 0x3C00}, {65535, 0x7BFF}, {65536, 0x7C00}, {-1e30f, 0xFC00}, {-0x1p-25f, 0x8000}, {-1e-10f, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(KEFloatToF16(c.value), c.half) << c.value;
}

TEST(Scalar, RandomStepsFromTheSecondBoundTowardTheFirst) {
    srand48(7);
    const float level = lrand48() & 0x7FFF;
    srand48(7);
    EXPECT_EQ(KEFRandom(0, 32768), 32768 - level);
    EXPECT_EQ(KEFRandom(5, 5), 5);
}

TEST(Scalar, WrapsAndSnaps) {
    EXPECT_EQ(KEFMod(-4, 2), 2);
    EXPECT_EQ(KEFMod(5, -3), 2);
    EXPECT_EQ(KEFMod(-1, 3), 2);
    EXPECT_EQ(KEFMod(7, 0), 0);
    EXPECT_EQ(KEFGetFrac(-1.25f), 0.75f);
    EXPECT_EQ(KEFSign(NAN), 0);

    const struct {
        float x, lo, hi;
        int steps;
        float snapped;
    } cases[] = {
        {0.26f, 0, 1, 4, 0.25f}, {0.375f, 0, 1, 4, 0.5f}, {2, 0, 1, 4, 1}, {0.7f, 0, 1, 0, 0}, {3, 3, 3, 4, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(KEFClassify(c.x, c.lo, c.hi, c.steps), c.snapped) << c.x;
}

TEST(Angles, TakeTheShortWayRound) {
    EXPECT_EQ(KEFClampAngle(kPi), -kPi);
    EXPECT_NEAR(KEFClampAngle(1.5f * kPi), -kPi / 2, 1e-6f);
    EXPECT_NEAR(KEFAngleDiff(0.1f, kTwoPi - 0.1f), -0.2f, 1e-6f);
    EXPECT_NEAR(KEFAngleDiff(kTwoPi - 0.1f, 0.1f), 0.2f, 1e-6f);
    EXPECT_NEAR(KEFAngleLerp(3, -3, 0.25f), 3.0708f, 1e-4f);
    EXPECT_NEAR(KEFAngleLerp(-3, 3, 0.25f), -3.0708f, 1e-4f);
    EXPECT_NEAR(KEFLerpcos(2, 6, 1 / 3.0f), 3, 1e-6f);

    float heading = 0;
    EXPECT_NEAR(KEFTrackAngle(1, 1, 1, 0, 1, 5, &heading), -kPi / 2, 1e-6f);
    EXPECT_NEAR(heading, kPi / 2, 1e-6f);
}

TEST(Scalar, CountsBitsAndRoundsUpToPowersOfTwo) {
    const struct {
        unsigned n;
        int bits;
        unsigned power;
    } cases[] = {
        {0, 0, 0}, {1, 1, 1}, {3, 2, 4}, {4, 3, 4}, {1025, 11, 2048}, {65536, 17, 65536}, {~0u, 32, 1u << 31},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KEIGetLn2(c.n), c.bits) << c.n;
        EXPECT_EQ(KEIGetNearestPower(c.n), c.power) << c.n;
    }
}

TEST(Scalar, MinMaxGrowsBoundsInPlace) {
    skevec3 low = {1, 5, 3}, high = low;
    const skevec3 point = {2, 4, 3};
    KEFVec3MinMax(&low, nullptr, &point, &low);
    KEFVec3MinMax(nullptr, &high, &point, &high);
    EXPECT_TRUE(Near(low, {1, 4, 3}));
    EXPECT_TRUE(Near(high, {2, 5, 3}));
}

TEST(VisionWidth, MeasuresTheViewVolumeOnlyInsideIt) {
    skematrix projection;
    KEMatrixPerspectiveFovRH(&projection, kPi / 2, 2, 1, 100, 0);
    skevec2 size = {};
    EXPECT_EQ(KEFGetVisionWidth(&size.x, &size.y, -10, &projection), 0);
    for (const float z : {-0.5f, -101.0f}) EXPECT_EQ(KEFGetVisionWidth(&size.x, &size.y, z, &projection), -1);
    EXPECT_TRUE(Near(size, {40, 20}, 1e-3f));
}

}  // namespace
