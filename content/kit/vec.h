#pragma once

#include <algorithm>
#include <cmath>

// The arithmetic of a shading language, so that generators read like shaders: values in, values out.
namespace kit {

constexpr float kPi = 3.14159265f;
constexpr float kTau = 2 * kPi;

constexpr float Radians(float degrees) { return degrees * (kPi / 180); }
constexpr float Square(float x) { return x * x; }
constexpr float Saturate(float x) { return std::min(std::max(x, 0.0f), 1.0f); }

/// Rises smoothly from 0 at `from` to 1 at `to`, which may be the smaller of the two.
constexpr float Smoothstep(float from, float to, float x) {
    const float t = Saturate((x - from) / (to - from));
    return t * t * (3 - 2 * t);
}

template <class T>
constexpr T Mix(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}

/// Rounds down without a call into the C library. `x` must fit an int.
constexpr int FloorToInt(float x) {
    const int whole = static_cast<int>(x);
    return whole - (x < static_cast<float>(whole));
}

constexpr float Fract(float x) { return x - static_cast<float>(FloorToInt(x)); }

/// A bell curve of height 1 that has fallen to 1/e at `width`.
inline float Bell(float x, float width) { return std::exp(-Square(x / width)); }

struct Vec2 {
    float x = 0, y = 0;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator/(Vec2 a, float s) { return a * (1 / s); }
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }

/// A point, a direction or a colour.
struct Vec3 {
    float x = 0, y = 0, z = 0;
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator/(Vec3 a, float s) { return a * (1 / s); }
constexpr Vec3 operator-(Vec3 a) { return a * -1; }
constexpr Vec3& operator+=(Vec3& a, Vec3 b) { return a = a + b; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Normalize(Vec3 a) { return a / Length(a); }

/// A colour with its alpha, which is not premultiplied. A plain colour converts to an opaque one.
struct Rgba {
    constexpr Rgba() = default;
    constexpr Rgba(Vec3 color, float opacity = 1) : rgb(color), alpha(opacity) {}

    Vec3 rgb;
    float alpha = 0;
};

}  // namespace kit
