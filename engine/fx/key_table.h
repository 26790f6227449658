#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "math/scalar.h"
#include "math/vector.h"

constexpr size_t kMostKeys = 4;

/// A value at a point t from 0 to 1.
template <class Value>
struct VaryingKey {
    float t;
    Value value;
};

/// Keys as they are collected for a KeyTable.
template <class Value>
using KeyList = std::vector<VaryingKey<Value>>;

/// Returns the number of keys, or `outOfRange`.
template <class Value>
int AppendKey(KeyList<Value>& keys, float t, const Value& value, int outOfRange) {
    if (!(t >= 0 && t <= 1)) return outOfRange;
    keys.push_back({t, value});
    return static_cast<int>(keys.size());
}

/// What becomes of keys that share a t.
enum eEqualKeys { kKeepEqualKeys, kDropEqualKeys };

/// A piecewise linear curve through four keys. With fewer, the first slots hold zero at t = 0.
template <class Value>
class KeyTable {
public:
    /// Sorts `keys`, trims them to the last four and takes them. An empty list becomes a line between the defaults.
    void Install(KeyList<Value>& keys, eEqualKeys equalKeys, const Value& defaultAt0, const Value& defaultAt1) {
        if (keys.empty()) keys = {{0, defaultAt0}, {1, defaultAt1}};
        // An insertion sort: stable, and small.
        for (auto key = keys.begin(); key != keys.end(); ++key) {
            std::rotate(std::find_if(keys.begin(), key, [&](const auto& other) { return other.t > key->t; }), key,
                        key + 1);
        }
        if (equalKeys == kDropEqualKeys) {
            keys.erase(std::unique(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.t == b.t; }), keys.end());
        }
        if (keys.size() > kMostKeys) keys.erase(keys.begin(), keys.end() - kMostKeys);

        m_keys = {};
        std::copy_backward(keys.begin(), keys.end(), m_keys.end());
    }

    Value At(float t) const {
        if (t >= m_keys.back().t) return m_keys.back().value;
        for (size_t right = kMostKeys - 1; right > 0; --right) {
            const VaryingKey<Value>& a = m_keys[right - 1];
            const VaryingKey<Value>& b = m_keys[right];
            if (t > a.t) return Lerp(a.value, b.value, (t - a.t) / (b.t - a.t));
        }
        return m_keys.front().value;
    }

private:
    static float Lerp(float a, float b, float t) { return KEFLerp(a, b, t); }
    static skevec2 Lerp(skevec2 a, const skevec2& b, float t) { return *KEVec2Lerp(&a, &a, &b, t); }
    static skevec4 Lerp(skevec4 a, const skevec4& b, float t) { return *KEVec4Lerp(&a, &a, &b, t); }

    std::array<VaryingKey<Value>, kMostKeys> m_keys{};
};
