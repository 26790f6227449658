#pragma once

#include <functional>
#include <vector>

#include "content/hdr/grid.h"

/// How much of the sky in the direction `view` is veiled by wisps of ice, combed out along `wind`; from 0 to 1.
float Cirrus(kit::Vec3 view, kit::Vec2 wind, int seed);

/// What a ray finds in a layer of cloud. The scenery gives the two kinds of light their colours.
struct CloudView {
    float sunlit = 0, skylit = 0;
    float clear = 1;     // how much of the sky behind shows through
    float distance = 0;  // to the cloud that is seen, in metres
};

/// A layer of cloud with volume: a map says where it is thick, billows are carved out of that, and light is marched
/// through what remains.
class CloudLayer {
public:
    struct Shape {
        float base, top;  // altitudes in metres
        float billow;     // the size of the largest billows
        float opacity;    // extinction per metre
        int steps;        // along a ray
    };

    /// `cover(place)` is 0 or less for clear sky, and 1 where the cloud fills the whole layer.
    CloudLayer(const Shape& shape, const std::function<float(kit::Vec2)>& cover);

    CloudView Look(kit::Vec3 view, kit::Vec3 light) const;

private:
    float BillowAt(kit::Vec3 p) const;
    float DensityAt(kit::Vec3 p) const;
    float SunlightAt(kit::Vec3 p, kit::Vec3 light) const;

    Shape m_shape;
    Grid<float> m_cover;
    std::vector<float> m_billows;  // a cube that repeats in all directions
};
