#pragma once

#include <functional>
#include <vector>

#include "content/hdr/grid.h"

/// A height field, surveyed from the origin along one line for each column of a panorama. The samples lie on rings
/// that spread out with distance, so a pebble and a mountain get the same detail on screen.
/// Metres throughout; water covers whatever is below 0.
class Terrain {
public:
    /// What `Trace` finds where there is only sky.
    static constexpr float kNothing = 1e9f;

    Terrain(int columns, const std::function<float(kit::Vec2)>& heightAt);

    /// For each of the `rows` of a column, the distance along the ground to what is seen there from `eyeHeight`.
    /// An eye below 0 looks up through the water, and so sees what the water mirrors.
    std::vector<float> Trace(int column, int rows, float eyeHeight) const;

    /// How much of a light in the direction `light` reaches the point `clearance` above the ground, from 0 to 1.
    float Exposure(kit::Vec2 place, float clearance, kit::Vec3 light) const;

private:
    float SurfaceAt(kit::Vec2 place) const;

    float m_centreHeight;
    Grid<float> m_surface;  // u is the longitude, v the logarithm of the distance
};
