#pragma once

#include <cmath>

#include "math/record_class.h"
#include "math/records.h"

/// Components that differ by no more than this are equal, and a squared length no greater has no direction.
inline constexpr float kEpsilon = 1e-8f;

inline bool KEFEqual(float a, float b) { return !(std::fabs(a - b) > kEpsilon); }

// Operators. Products and quotients of two vectors are taken per component.

constexpr const skevec2& operator+(const skevec2& v) { return v; }
constexpr skevec2 operator-(const skevec2& v) { return {-v.x, -v.y}; }
constexpr skevec2 operator+(const skevec2& a, const skevec2& b) { return {a.x + b.x, a.y + b.y}; }
constexpr skevec2 operator-(const skevec2& a, const skevec2& b) { return {a.x - b.x, a.y - b.y}; }
constexpr skevec2 operator*(const skevec2& v, float s) { return {v.x * s, v.y * s}; }
constexpr skevec2 operator/(const skevec2& v, float s) { return {v.x / s, v.y / s}; }
constexpr skevec2& operator+=(skevec2& a, const skevec2& b) { return a = a + b; }
constexpr skevec2& operator-=(skevec2& a, const skevec2& b) { return a = a - b; }
constexpr skevec2& operator*=(skevec2& a, const skevec2& b) { return a = {a.x * b.x, a.y * b.y}; }
constexpr skevec2& operator/=(skevec2& a, const skevec2& b) { return a = {a.x / b.x, a.y / b.y}; }
constexpr skevec2& operator*=(skevec2& v, float s) { return v = v * s; }
inline bool operator==(const skevec2& a, const skevec2& b) { return KEFEqual(a.x, b.x) && KEFEqual(a.y, b.y); }
inline bool operator!=(const skevec2& a, const skevec2& b) { return !(a == b); }

constexpr const skevec3& operator+(const skevec3& v) { return v; }
constexpr skevec3 operator-(const skevec3& v) { return {-v.x, -v.y, -v.z}; }
constexpr skevec3 operator+(const skevec3& a, const skevec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr skevec3 operator-(const skevec3& a, const skevec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr skevec3 operator*(const skevec3& a, const skevec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr skevec3 operator*(const skevec3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr skevec3 operator/(const skevec3& v, float s) { return {v.x / s, v.y / s, v.z / s}; }
constexpr skevec3& operator+=(skevec3& a, const skevec3& b) { return a = a + b; }
constexpr skevec3& operator-=(skevec3& a, const skevec3& b) { return a = a - b; }
constexpr skevec3& operator*=(skevec3& a, const skevec3& b) { return a = a * b; }
constexpr skevec3& operator/=(skevec3& a, const skevec3& b) { return a = {a.x / b.x, a.y / b.y, a.z / b.z}; }
constexpr skevec3& operator*=(skevec3& v, float s) { return v = v * s; }
constexpr skevec3& operator/=(skevec3& v, float s) { return v = v / s; }
inline bool operator==(const skevec3& a, const skevec3& b) {
    return KEFEqual(a.x, b.x) && KEFEqual(a.y, b.y) && KEFEqual(a.z, b.z);
}
inline bool operator!=(const skevec3& a, const skevec3& b) { return !(a == b); }

constexpr const skevec4& operator+(const skevec4& v) { return v; }
/// Keeps w.
constexpr skevec4 operator-(const skevec4& v) { return {-v.x, -v.y, -v.z, v.w}; }

// Products.

inline float KEVec2Dot(const skevec2* a, const skevec2* b) { return a->x * b->x + a->y * b->y; }
inline float KEVec3Dot(const skevec3* a, const skevec3* b) { return a->x * b->x + a->y * b->y + a->z * b->z; }
inline float KEVec4Dot(const skevec4* a, const skevec4* b) {
    return a->x * b->x + a->y * b->y + a->z * b->z + a->w * b->w;
}

inline skevec3* KEVec3Cross(skevec3* out, const skevec3* a, const skevec3* b) {
    *out = {a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x};
    return out;
}

inline skevec3* KEVec3Modulate(skevec3* out, const skevec3* a, const skevec3* b) { return &(*out = *a * *b); }
inline skevec4* KEVec4Modulate(skevec4* out, const skevec4* a, const skevec4* b) {
    *out = {a->x * b->x, a->y * b->y, a->z * b->z, a->w * b->w};
    return out;
}

// Interpolation from a (t = 0) to b (t = 1); other values of t extrapolate.

inline skevec2* KEVec2Lerp(skevec2* out, const skevec2* a, const skevec2* b, float t) {
    return &(*out = *a + (*b - *a) * t);
}
inline skevec3* KEVec3Lerp(skevec3* out, const skevec3* a, const skevec3* b, float t) {
    return &(*out = *a + (*b - *a) * t);
}
inline skevec4* KEVec4Lerp(skevec4* out, const skevec4* a, const skevec4* b, float t) {
    *out = {a->x + (b->x - a->x) * t, a->y + (b->y - a->y) * t, a->z + (b->z - a->z) * t, a->w + (b->w - a->w) * t};
    return out;
}

// Normalising in place. `length`, which may be null, receives the former length. A vector whose squared length is at
// most kEpsilon stays as it is and reports that squared length instead.

template <class Vector>
Vector* KENormalizeBySquare(Vector* v, float squaredLength, float* length) {
    float reported = squaredLength;
    if (squaredLength > kEpsilon) {
        reported = std::sqrt(squaredLength);
        *v *= 1 / reported;
    }
    if (length) *length = reported;
    return v;
}
inline skevec2* KEVec2Normalize(skevec2* v, float* length) { return KENormalizeBySquare(v, KEVec2Dot(v, v), length); }
inline skevec3* KEVec3Normalize(skevec3* v, float* length) { return KENormalizeBySquare(v, KEVec3Dot(v, v), length); }

// The same by value, for use inside expressions.

inline float KEDot(const skevec3& a, const skevec3& b) { return KEVec3Dot(&a, &b); }
inline float KELength(const skevec3& v) { return std::sqrt(KEDot(v, v)); }
inline skevec3 KECross(skevec3 a, const skevec3& b) { return *KEVec3Cross(&a, &a, &b); }
inline skevec3 KENormalized(skevec3 v) { return *KEVec3Normalize(&v, nullptr); }

// Colours. Unpacking takes red from the lowest byte, while ToInt32 puts it in the highest that it fills: the two do
// not undo each other.

skevec4* KEVec4ColorFromInt(skevec4* out, unsigned int color);

/// Exchanges the lowest byte with the third.
constexpr unsigned int ClrARGB2ABGR(unsigned int color) {
    return (color & 0xFF00FF00) | ((color & 0xFF) << 16) | ((color >> 16) & 0xFF);
}

// The classes. Assignments from a vector of another size drop components or fill them with 0; they are templates only
// so that `v = {1, 2, 3}` means the class's own size.

class CKEVec2 : public FloatArrayClass<skevec2> {
public:
    using FloatArrayClass::FloatArrayClass;
    CKEVec2() = default;
    constexpr CKEVec2(float vx, float vy) : FloatArrayClass(skevec2{vx, vy}) {}
    constexpr explicit CKEVec2(float all) : CKEVec2(all, all) {}

    CKEVec2& operator=(float all) { return *this = CKEVec2(all); }
    template <class = void>
    CKEVec2& operator=(const skevec3& v) {
        return *this = CKEVec2(v.x, v.y);
    }
    template <class = void>
    CKEVec2& operator=(const skevec4& v) {
        return *this = CKEVec2(v.x, v.y);
    }

    float Length() const { return std::sqrt(KEVec2Dot(this, this)); }

    /// Returns what KEVec2Normalize reports.
    float Normalize() {
        float length;
        KEVec2Normalize(this, &length);
        return length;
    }
};

class CKEVec3 : public FloatArrayClass<skevec3> {
public:
    using FloatArrayClass::FloatArrayClass;
    CKEVec3() = default;
    constexpr CKEVec3(const skevec3& v) : FloatArrayClass(v) {}
    constexpr CKEVec3(float vx, float vy, float vz) : FloatArrayClass(skevec3{vx, vy, vz}) {}
    constexpr explicit CKEVec3(float all) : CKEVec3(all, all, all) {}

    CKEVec3& operator=(float all) { return *this = CKEVec3(all); }
    template <class = void>
    CKEVec3& operator=(const skevec2& v) {
        return *this = CKEVec3(v.x, v.y, 0);
    }
    template <class = void>
    CKEVec3& operator=(const skevec4& v) {
        return *this = CKEVec3(v.x, v.y, v.z);
    }

    float Length() const { return KELength(*this); }

    /// Returns what KEVec3Normalize reports.
    float Normalize() {
        float length;
        KEVec3Normalize(this, &length);
        return length;
    }

    /// 0x00RRGGBB, each component clamped and truncated.
    unsigned int ToInt32() const;
    /// From 0x..BBGGRR.
    void FromInt32(unsigned int color);

    /// Does nothing.
    void FromQuaternion(const skequat&) {}
};

class CKEVec4 : public FloatArrayClass<skevec4> {
public:
    using FloatArrayClass::FloatArrayClass;
    CKEVec4() = default;
    constexpr CKEVec4(float vx, float vy, float vz, float vw) : FloatArrayClass(skevec4{vx, vy, vz, vw}) {}
    constexpr explicit CKEVec4(float all) : CKEVec4(all, all, all, all) {}

    template <class = void>
    CKEVec4& operator=(const skevec2& v) {
        return *this = CKEVec4(v.x, v.y, 0, 0);
    }
    template <class = void>
    CKEVec4& operator=(const skevec3& v) {
        return *this = CKEVec4(v.x, v.y, v.z, 0);
    }

    constexpr operator skevec3() const { return {x, y, z}; }

    /// The length of (x, y, z).
    float Length() const { return KELength(*this); }

    /// Normalises (x, y, z) unless it is too short, keeps w, and returns the former squared length.
    float Normalize3();
    /// Like Normalize3, but a point (w not 0) is first divided by w, and becomes the origin if it is then too short.
    float Normalize();

    /// 0xRRGGBBAA, each component clamped and truncated.
    unsigned int ToInt32() const;
    /// From 0xAABBGGRR.
    void FromInt32(unsigned int color);
};
