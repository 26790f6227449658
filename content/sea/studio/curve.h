#pragma once

#include <initializer_list>
#include <vector>

#include "content/kit/vec.h"

namespace sea {
using namespace kit;

/// A smooth function through knots, given in rising order. It is constant beyond the first and the last.
template <class T>
class Curve {
public:
    struct Knot {
        float at;
        T value;
    };

    Curve(std::initializer_list<Knot> knots) : m_knots(knots) {}

    /// Spreads the values evenly from 0 to 1.
    static Curve Through(const std::vector<T>& values) {
        Curve curve{};
        for (const T& value : values) curve.m_knots.push_back({curve.m_knots.size() / (values.size() - 1.0f), value});
        return curve;
    }

    T operator()(float at) const {
        size_t i = 0;
        while (i + 2 < m_knots.size() && at > m_knots[i + 1].at) ++i;
        const Knot &a = m_knots[i], &b = m_knots[i + 1];
        const float span = b.at - a.at, t = Saturate((at - a.at) / span);
        const T bend = (Slope(i) * (1 - t) - Slope(i + 1) * t) * (span * t * (1 - t));
        return Mix(a.value, b.value, Smoothstep(0, 1, t)) + bend;
    }

private:
    T Slope(size_t i) const {
        const Knot &before = m_knots[i > 0 ? i - 1 : i], &after = m_knots[std::min(i + 1, m_knots.size() - 1)];
        return (after.value - before.value) / (after.at - before.at);
    }

    std::vector<Knot> m_knots;
};

/// The unit vector at `angle` from +x towards +y.
inline Vec2 Heading(float angle) { return {std::cos(angle), std::sin(angle)}; }

/// 0 at both ends of 0..1, and 1 in the middle.
constexpr float Arch(float t) { return 4 * t * (1 - t); }

/// The colour 0xRRGGBB.
constexpr Vec3 Hex(unsigned rgb) { return Vec3{float(rgb >> 16), float(rgb >> 8 & 0xff), float(rgb & 0xff)} / 255; }

constexpr Vec3 Grey(float level) { return {level, level, level}; }

}  // namespace sea
