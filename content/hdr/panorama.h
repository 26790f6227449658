#pragma once

#include "content/kit/vec.h"

// The equirectangular mapping that the sphere and its pictures share. The middle of a picture lies along +z and its
// top along +y, so for someone inside a right-handed world, further right in the picture is towards -x.

constexpr int kPanoramaWidth = 2048;
constexpr int kPanoramaHeight = 1024;

/// The way across the ground, as (x, z), at `longitude` radians right of the picture's middle.
inline kit::Vec2 Bearing(float longitude) { return {-std::sin(longitude), std::cos(longitude)}; }
inline float LongitudeOf(kit::Vec2 ground) { return std::atan2(-ground.x, ground.y); }

/// The point of the ground `distance` away, `degrees` right of the picture's middle.
inline kit::Vec2 PlaceAt(float degrees, float distance) { return Bearing(kit::Radians(degrees)) * distance; }

/// `p` as its distances along the unit vector `axis` and across it.
constexpr kit::Vec2 InFrameOf(kit::Vec2 axis, kit::Vec2 p) { return {Dot(p, axis), Dot(p, {-axis.y, axis.x})}; }

constexpr kit::Vec2 Flat(kit::Vec3 p) { return {p.x, p.z}; }
constexpr kit::Vec3 Raised(kit::Vec2 ground, float height) { return {ground.x, height, ground.y}; }

inline kit::Vec3 Direction(float longitude, float latitude) {
    return Raised(Bearing(longitude) * std::cos(latitude), std::sin(latitude));
}

constexpr float LongitudeAt(float u) { return (u - 0.5f) * kit::kTau; }
constexpr float LatitudeAt(float v) { return (0.5f - v) * kit::kPi; }
constexpr float UOf(float longitude) { return 0.5f + longitude / kit::kTau; }
constexpr float VOf(float latitude) { return 0.5f - latitude / kit::kPi; }

inline kit::Vec3 DirectionAt(kit::Vec2 uv) { return Direction(LongitudeAt(uv.x), LatitudeAt(uv.y)); }

inline kit::Vec2 UvOf(kit::Vec3 direction) {
    return {UOf(LongitudeOf(Flat(direction))), VOf(std::atan2(direction.y, Length(Flat(direction))))};
}
