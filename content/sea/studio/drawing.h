#pragma once

#include <vector>

#include "content/kit/picture.h"
#include "content/sea/studio/curve.h"

// Flat shapes for painted textures.
namespace sea {

/// A closed, smooth line through points. A point given twice makes a corner.
class Outline {
public:
    Outline(std::initializer_list<Vec2> points);

    /// Negative inside.
    float Distance(Vec2 p) const;

private:
    std::vector<Vec2> m_corners;
};

/// Where on the line from `a` (0) to `b` (1) the point nearest to `p` lies.
inline float NearestOnLine(Vec2 p, Vec2 a, Vec2 b) {
    return Saturate(Dot(p - a, b - a) / (Dot(b - a, b - a) + 1e-12f));
}

/// 1 where a distance is negative and 0 where it is positive, blurred by `softness` to either side.
constexpr float Inside(float distance, float softness) { return Smoothstep(softness, -softness, distance); }

/// The distances to the nearest and second nearest of some scattered points, one to each unit square.
struct Cells {
    float nearest, second;
    uint32_t id;  // of the nearest
};

/// Repeats every `period` units.
Cells TilingCells(Vec2 p, int period, int seed);

/// A rectangle of a picture, in pixels.
struct Patch {
    int left, top, width, height;
};

/// Paints rounded strokes, lit from above, into a patch. The origin is the middle of the patch's bottom edge, y runs
/// up, and the patch is one unit high.
class Brush {
public:
    struct Dab {
        Vec2 at;
        float radius;
        Vec3 color;
    };

    /// Clears the patch to a transparent `ground`, the colour that filtering will mix into the strokes' edges.
    Brush(Picture& picture, Patch patch, Vec3 ground);

    void Stroke(const Dab& from, const Dab& to);
    /// Joins the dabs from t = 0 to 1.
    void Sweep(int steps, const std::function<Dab(float t)>& dab);

private:
    Picture& m_picture;
    Patch m_patch;
};

}  // namespace sea
