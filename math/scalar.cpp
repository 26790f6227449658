/*
 * Scalar helpers: fast roots, conversion to and from half precision, stepping and wrapping, random
 * numbers, angles, and the size of a view volume. The roots and the half-precision conversions
 * work on the bit pattern of a float, which BitsOf and FloatOf copy in and out with memcpy. Apart
 * from the random generator and its lock, nothing here keeps state between calls.
 */
#include "math/scalar.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>

#include "math/matrix.h"

namespace {

// Halving a float's bits halves its exponent; these restore the bias and centre the error.
constexpr uint32_t kInvSqrtSeed = 0x5F3759DF;
constexpr uint32_t kSqrtSeed = 0x1FBCF800;

constexpr int kFloatMantissaBits = 23;
constexpr uint32_t kFloatImplicitOne = 1u << kFloatMantissaBits;
constexpr uint32_t kFloatMaxExponent = 0xFF;

constexpr int kHalfMantissaBits = 10;
constexpr uint32_t kHalfMaxExponent = 0x1F;
constexpr uint32_t kHalfSign = 0x8000;
constexpr uint32_t kHalfInfinity = kHalfMaxExponent << kHalfMantissaBits;
// The value of the lowest mantissa bit of a subnormal half: 2^-14 * 2^-10.
constexpr float kHalfSubnormalStep = 0x1p-24f;

constexpr int kSignShift = 16;
constexpr int kMantissaShift = kFloatMantissaBits - kHalfMantissaBits;
// Exponent bias of a float less that of a half. 1.0 has the exponent field 127 in a float and 15
// in a half.
constexpr uint32_t kBiasDifference = 127 - 15;

constexpr int kRandomLevels = 32768;

uint32_t BitsOf(float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

float FloatOf(uint32_t bits) {
    float x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

uint32_t HalvedBitsOf(float x) { return static_cast<uint32_t>(static_cast<int32_t>(BitsOf(x)) >> 1); }

uint32_t HalfMagnitude(uint32_t exponent, uint32_t mantissa) {
    const uint32_t kept = mantissa >> kMantissaShift;
    // Not-a-number must keep a mantissa bit, or it would turn into infinity.
    if (exponent == kFloatMaxExponent && mantissa != 0) return kHalfInfinity | std::max(kept, 1u);
    // The first exponent out of range is 143, that is 2^16. 65535 still lies below it and
    // truncates to 65504.
    if (exponent >= kBiasDifference + kHalfMaxExponent) return kHalfInfinity;
    if (exponent > kBiasDifference) return (exponent - kBiasDifference) << kHalfMantissaBits | kept;
    // The result is subnormal, so the implicit one becomes an explicit bit and moves down. For
    // 2^-15 the exponent is 112, and 0x800000 shifted by 1 and then 13 gives 512 steps of 2^-24.
    return (mantissa | kFloatImplicitOne) >> (kBiasDifference + 1 - exponent) >> kMantissaShift;
}

}  // namespace

float KEFInvSqrt(float x) {
    const float estimate = FloatOf(kInvSqrtSeed - HalvedBitsOf(x));
    // One Newton step refines the estimate taken from the bits.
    return estimate * (1.5f - 0.5f * x * estimate * estimate);
}

float KEFSqrt(float x) {
    const uint32_t halved = HalvedBitsOf(x);
    // Averages two estimates of the root: one direct, the other x times an estimate of the inverse
    // root.
    return 0.5f * (FloatOf(kSqrtSeed + halved) + x * FloatOf(kInvSqrtSeed - halved));
}

float KEF16ToFloat(unsigned short half) {
    const uint32_t sign = (half & kHalfSign) << kSignShift;
    const uint32_t exponent = (half >> kHalfMantissaBits) & kHalfMaxExponent;
    const uint32_t mantissa = half & ((1u << kHalfMantissaBits) - 1);
    // Zero and subnormals have no implicit one, so the mantissa is scaled as a plain number. The
    // sign is put in as a bit, which preserves -0.
    if (exponent == 0) return FloatOf(sign | BitsOf(static_cast<float>(mantissa) * kHalfSubnormalStep));

    // Infinity and not-a-number take the top exponent of a float instead of a shifted one; the
    // mantissa bits that tell them apart are carried over.
    const uint32_t rebiased = exponent == kHalfMaxExponent ? kFloatMaxExponent : exponent + kBiasDifference;
    return FloatOf(sign | rebiased << kFloatMantissaBits | mantissa << kMantissaShift);
}

unsigned short KEFloatToF16(float x) {
    const uint32_t bits = BitsOf(x);
    const uint32_t exponent = (bits >> kFloatMantissaBits) & kFloatMaxExponent;
    // This also bounds the shift in HalfMagnitude, which for an exponent of 0 would exceed the
    // width of the integer.
    if (exponent < kBiasDifference - kHalfMantissaBits) return 0;

    const uint32_t sign = (bits >> kSignShift) & kHalfSign;
    return static_cast<unsigned short>(sign | HalfMagnitude(exponent, bits & (kFloatImplicitOne - 1)));
}

float KEFMod(float a, float b) {
    if (b == 0) return 0;
    const float period = std::fabs(b);
    // fmod takes the sign of its first argument, so a negative a is mirrored: for a = -7 and b =
    // 3, 3 - fmod(7, 3) = 2.
    return a >= 0 ? std::fmod(a, period) : period - std::fmod(-a, period);
}

float KEFClassify(float x, float lo, float hi, int steps) {
    if (x < lo) return lo;
    if (x > hi) return hi;
    if (steps <= 0 || lo == hi) return lo;
    const float step = (hi - lo) / static_cast<float>(steps);
    // Multiples count from 0, not from `lo`. With 0 to 10 in 5 steps, x = 4.9 gives trunc(5.9 / 2)
    // = 2 and so 4.
    return step * std::trunc((x + step / 2) / step);
}

float KEFRandom(float a, float b) {
    // Scenes on two threads share the generator, and the C library does not guard it.
    static std::mutex generator;
    const std::lock_guard lock(generator);
    // A draw of 0 gives b, and the largest, 32767, stops one step short of a. The lock is held
    // until the draw is done.
    return b + static_cast<float>(lrand48() % kRandomLevels) * ((a - b) / kRandomLevels);
}

float KEFAngleDiff(float a, float b) {
    // fmod leaves less than one full turn either way, so a single correction is enough. From 3 to
    // -3 the difference of -6 becomes about 0.283.
    const float turn = std::fmod(b - a, kTwoPi);
    if (turn > kPi) return turn - kTwoPi;
    if (turn < -kPi) return turn + kTwoPi;
    return turn;
}

float KEFAngleLerp(float a, float b, float t) {
    const float turn = b - a;
    // Raises the smaller angle by a full turn. From -3 to 3, a becomes about 3.283 and moves down
    // by 0.283 instead of up by 6. One correction suffices only because both inputs are already
    // wrapped.
    if (turn > kPi) a += kTwoPi;
    if (turn < -kPi) b += kTwoPi;
    return KEFClampAngle(KEFLerp(a, b, t));
}

float KEFTrackAngle(float x0, float y0, float dx, float dy, float x1, float y1, float* heading) {
    const float current = std::atan2(dx, dy);
    if (heading) *heading = current;
    return KEFAngleDiff(current, std::atan2(x1 - x0, y1 - y0));
}

int KEFGetVisionWidth(float* width, float* height, float z, const skematrix* projection) {
    // Three corners of the near plane (z = 0) and the same three of the far plane (z = 1), in
    // projected space. The inverse projection takes them to view space, where the edges that meet
    // at the top left give width and height.
    skevec3 corners[] = {{-1, 1, 0}, {1, 1, 0}, {-1, -1, 0}, {-1, 1, 1}, {1, 1, 1}, {-1, -1, 1}};
    skematrix unproject;
    KEVec3Transform(KEMatrixInverseEx(&unproject, projection), corners, corners, std::size(corners));

    const auto& [nearTopLeft, nearRight, nearBottom, farTopLeft, farRight, farBottom] = corners;
    // View-space z falls with distance, so the near plane has the larger value.
    if (z > nearTopLeft.z || z < farTopLeft.z) return -1;

    // Width and height change linearly with view-space z: with planes at -1 and -101, z = -51
    // gives t = 0.5.
    const float t = (z - nearTopLeft.z) / (farTopLeft.z - nearTopLeft.z);
    if (width) *width = KEFLerp(std::fabs(nearTopLeft.x - nearRight.x), std::fabs(farTopLeft.x - farRight.x), t);
    if (height) *height = KEFLerp(std::fabs(nearTopLeft.y - nearBottom.y), std::fabs(farTopLeft.y - farBottom.y), t);
    return 0;
}
