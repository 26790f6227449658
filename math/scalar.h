#pragma once

#include <algorithm>
#include <cmath>

#include "math/records.h"

inline constexpr float kPi = 3.1415927f;
inline constexpr float kTwoPi = 6.2831855f;

/// 1 / sqrt(x) within 0.2 %, for x above 0.
float KEFInvSqrt(float x);
/// sqrt(x) within about 3 %, for x not below 0.
float KEFSqrt(float x);

/// The exact value of a half-precision number.
float KEF16ToFloat(unsigned short half);
/// Truncates to half precision. Too large gives infinity; below 2^-25 gives +0 whatever the sign.
unsigned short KEFloatToF16(float x);

/// -1, 0 or 1; 0 for not-a-number.
constexpr float KEFSign(float x) { return static_cast<float>((x > 0) - (x < 0)); }
constexpr float KEFClamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }
inline float KEFGetFrac(float x) { return x - std::floor(x); }

/// `a` modulo |b|, never negative. A negative multiple of b gives |b|, and b = 0 gives 0.
float KEFMod(float a, float b);
/// `lo` or `hi` for an x beyond them; otherwise x rounded to a multiple of (hi - lo) / steps, or `lo` without steps.
float KEFClassify(float x, float lo, float hi, int steps);

/// One of 32768 evenly spaced values from b (included) toward a (excluded), drawn from `lrand48`.
float KEFRandom(float a, float b);

constexpr float KEFLerp(float a, float b, float t) { return a + (b - a) * t; }
/// Eases from a to b, with zero slope at both ends.
inline float KEFLerpcos(float a, float b, float t) { return KEFLerp(a, b, 0.5f - 0.5f * std::cos(t * kPi)); }

/// Wraps an angle into -pi (included) to pi.
inline float KEFClampAngle(float x) { return x - std::floor((x + kPi) / kTwoPi) * kTwoPi; }
/// The signed turn from angle a to angle b, from -pi to pi.
float KEFAngleDiff(float a, float b);
/// Interpolates two wrapped angles the short way round and wraps the result.
float KEFAngleLerp(float a, float b, float t);
/// The turn from the direction (dx, dy) to that from (x0, y0) to (x1, y1). Angles run from +y toward +x; `heading`,
/// which may be null, receives that of (dx, dy).
float KEFTrackAngle(float x0, float y0, float dx, float dy, float x1, float y1, float* heading);

/// The arc cosine of a value that rounding may have pushed just beyond -1 or 1.
inline float KEFAcos(float cosine) { return static_cast<float>(std::acos(double{KEFClamp(cosine, -1, 1)})); }

/// A sine and a cosine, evaluated in double precision and rounded.
struct SinCos {
    explicit SinCos(double angle)
        : sin(static_cast<float>(std::sin(angle))), cos(static_cast<float>(std::cos(angle))) {}
    float sin, cos;
};

/// The number of significant bits: 0 for 0, 1 for 1, 3 for 4 to 7.
constexpr int KEIGetLn2(unsigned int n) {
    int bits = 0;
    for (; n != 0; n >>= 1) ++bits;
    return bits;
}

/// The smallest power of two not below n, but at most 2^31; 0 for 0.
constexpr unsigned int KEIGetNearestPower(unsigned int n) { return n == 0 ? 0 : 1u << std::min(KEIGetLn2(n - 1), 31); }

/// `out` may be `in`.
inline void KEFloatScale(float* out, const float* in, float scale, int count) {
    for (int i = 0; i < count; ++i) out[i] = in[i] * scale;
}

/// The smaller and the larger of p and q per component. Either output may be null; `min` is written first, so pass
/// null for the other when one of them is also an input.
inline void KEFVec3MinMax(skevec3* min, skevec3* max, const skevec3* p, const skevec3* q) {
    if (min) *min = {std::min(p->x, q->x), std::min(p->y, q->y), std::min(p->z, q->z)};
    if (max) *max = {std::max(p->x, q->x), std::max(p->y, q->y), std::max(p->z, q->z)};
}

/// The size of a right-handed projection's view volume at the view-space coordinate z, which is negative in front of
/// the camera. Either output may be null. Returns 0, or -1 and writes nothing when z lies outside the volume.
int KEFGetVisionWidth(float* width, float* height, float z, const skematrix* projection);
