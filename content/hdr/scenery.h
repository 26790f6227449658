#pragma once

#include <vector>

#include "content/hdr/grid.h"
#include "content/hdr/spruce.h"
#include "content/kit/picture.h"

/// A point of the ground or the water, as the camera sees it.
struct Spot {
    kit::Vec3 position;
    kit::Vec3 normal;
    kit::Vec3 view;   // the unit vector from the eye
    float footprint;  // the width of a sample here; finer detail would only alias
    float exposure;   // how much of the light is not in shadow

    /// How strongly the scenery's `light` falls on it, from 0 to 1.
    float LitBy(kit::Vec3 light) const { return kit::Saturate(Dot(normal, light)) * exposure; }
};

/// A world to photograph, in metres, with the camera above the origin and water at height 0.
/// Colours are linear light, where 1 is a bright mid-tone.
class Scenery {
public:
    virtual ~Scenery() = default;

    virtual float EyeHeight() const = 0;
    /// The unit vector to the sun or the moon.
    virtual kit::Vec3 Light() const = 0;
    virtual float Height(kit::Vec2 place) const = 0;
    /// A panorama of the sky alone, from `PaintSky`.
    virtual Grid<kit::Vec3> Sky() const = 0;
    virtual kit::Vec3 Ground(const Spot& spot) const = 0;
    /// What the air leaves of `color`, and adds to it, on the way from `position` to the eye.
    virtual kit::Vec3 ThroughAir(kit::Vec3 color, kit::Vec3 position) const = 0;

    /// How much the water reflects when looked straight into. More than the true 0.02 is closer to how it is
    /// remembered.
    virtual float Gloss() const { return 0.035f; }
    /// The light that comes up through the water, whose `view` is already refracted.
    virtual kit::Vec3 Depths(const Spot&) const { return {}; }
    virtual std::vector<Spruce> Trees() const { return {}; }
    virtual kit::Vec3 Foliage(const Bough&) const { return {}; }
};

/// The panorama of `radiance(direction)` above the horizon.
Grid<kit::Vec3> PaintSky(const std::function<kit::Vec3(kit::Vec3)>& radiance);

/// The finished panorama, in display values.
kit::Picture Photograph(const Scenery& scenery);
