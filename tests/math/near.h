#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

#include "math/records.h"

template <class Record>
auto FloatsOf(const Record& record) {
    constexpr size_t kBytes = sizeof record;
    std::array<float, kBytes / sizeof(float)> floats;
    std::memcpy(floats.data(), &record, kBytes);
    return floats;
}

/// Whether two records agree in every float. Not-a-number agrees with nothing.
template <class Record, class Expected = Record>
testing::AssertionResult Near(const Record& actual, const Expected& expected, float tolerance = 1e-5f) {
    static_assert(sizeof actual == sizeof expected);
    const auto a = FloatsOf(actual), e = FloatsOf(expected);
    for (size_t i = 0; i < a.size(); ++i) {
        if (!(std::fabs(a[i] - e[i]) <= tolerance)) {
            return testing::AssertionFailure() << testing::PrintToString(a) << " is not " << testing::PrintToString(e);
        }
    }
    return testing::AssertionSuccess();
}

/// The index-th of `count` unit directions spread evenly over the sphere.
inline skevec3 SpreadDirection(int index, int count) {
    constexpr double kGoldenAngle = 2.399963229728653;
    const double y = 1 - (2 * index + 1.0) / count, radius = std::sqrt(1 - y * y), angle = index * kGoldenAngle;
    return {float(radius * std::cos(angle)), float(y), float(radius * std::sin(angle))};
}
