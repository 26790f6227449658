#pragma once

#include <cstddef>

#include "content/kit/vec.h"

/// One colour of a gradient.
struct Stop {
    float at;
    kit::Vec3 color;
};

/// A gradient through `stops`, which are in rising order. Each colour melts into the next without a visible joint.
template <size_t kCount>
kit::Vec3 Gradient(const Stop (&stops)[kCount], float at) {
    const auto linear = [&](float x) {
        kit::Vec3 color = stops[0].color;
        for (size_t i = 1; i < kCount && x > stops[i - 1].at; ++i) {
            color =
                kit::Mix(color, stops[i].color, kit::Saturate((x - stops[i - 1].at) / (stops[i].at - stops[i - 1].at)));
        }
        return color;
    };
    return (linear(at * 0.8f) + linear(at * 0.93f) + linear(at * 1.07f) + linear(at * 1.2f)) / 4;
}

/// The angle between two unit vectors, in degrees.
inline float DegreesBetween(kit::Vec3 a, kit::Vec3 b) {
    return std::atan2(Length(Cross(a, b)), Dot(a, b)) / kit::Radians(1);
}
