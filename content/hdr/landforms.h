#pragma once

#include <vector>

#include "content/kit/vec.h"

/// A mountain, an island, a boulder or a tree, placed as the camera sees it.
struct Landmark {
    float degrees;  // right of the panorama's middle
    float distance, height;
    float radius = 0;
};

/// Mountains where the composition wants them, cut into ridges and gullies.
class MountainRange {
public:
    MountainRange(const std::vector<Landmark>& summits, int seed);

    /// Below 0 away from the mountains, which must keep a few hundred metres from the camera.
    float Height(kit::Vec2 place) const;

private:
    struct Cone {
        kit::Vec2 centre;
        float height, radius;
    };

    std::vector<Cone> m_cones;
    int m_seed;
};

/// The height of a worn, many-sided rock standing in water; below 0 beside it.
float BoulderHeight(kit::Vec2 offset, float height, float radius, int seed);

/// The greater of two heights, with the crease between them filled in over `width`.
constexpr float SmoothMax(float a, float b, float width) {
    return std::max(a, b) + kit::Square(kit::Saturate(1 - (a > b ? a - b : b - a) / width)) * width / 4;
}
