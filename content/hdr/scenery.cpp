/*
 * Renders a scenery to a panorama by ray tracing its ground and laying trees over it as flat
 * cut-outs. Constructing the camera surveys the terrain, takes the sky and files each tree under
 * the columns it touches. `Expose` then makes two passes through `RenderColumn`: first the view
 * from below the water, then the real one, whose water looks up its reflections in the first.
 * While columns render in parallel, each writes only to its own column and the camera's members
 * stay constant. `Photograph` turns the resulting linear light into display values.
 */
#include "content/hdr/scenery.h"

#include <optional>

#include "content/hdr/panorama.h"
#include "content/hdr/terrain.h"
#include "content/hdr/water.h"

using namespace kit;

namespace {

constexpr int kOversampling = 2;
constexpr int kColumns = kPanoramaWidth * kOversampling;
constexpr int kRows = kPanoramaHeight * kOversampling;
// Serves for rows too, as kRows is half of kColumns and spans half a turn. At 100 m a sample is
// about 0.15 m wide.
constexpr float kSampleAngle = kTau / kColumns;
constexpr float kTreeShadowsWithin = 60;  // metres; further out the ground is seen edge on

/// The response of film: each colour saturates on its own, so that bright orange runs through yellow to white.
Vec3 Develop(Vec3 light) {
    // Light of 1 comes out at about 0.84: 1 - 1/e is 0.63, the gamma lifts it to 0.81 and the
    // contrast curve adds the rest. Negative light is cut to 0 first, because `pow` would make it
    // NaN.
    const auto channel = [](float x) {
        constexpr float kGamma = 2.2f, kContrast = 0.3f;
        const float value = std::pow(1 - std::exp(-std::max(x, 0.0f)), 1 / kGamma);
        return Mix(value, Smoothstep(0, 1, value), kContrast);
    };
    return {channel(light.x), channel(light.y), channel(light.z)};
}

/// Renders a scenery column by column: everything in a column of a panorama lies in one upright plane.
class Camera {
public:
    explicit Camera(const Scenery& scenery);

    /// The view from the scenery's eye.
    Grid<Vec3> Expose() const;

private:
    // `exposure` is measured once, at the tip, and holds for the whole tree.
    struct Tree {
        Spruce spruce;
        float distance, longitude, exposure;
    };

    void PlantTrees();
    /// The view from the eye's mirror image, as far as the water shows it.
    Grid<Vec3> RenderMirror() const;
    /// Paints the rows of a column for which `isWanted(row)` holds. Without a `mirror` the eye is below the water.
    template <class Filter>
    void RenderColumn(Grid<Vec3>& image, int column, const Grid<Vec3>* mirror, Filter isWanted) const;
    Vec3 Shade(Vec3 view, float distance, const Grid<Vec3>* mirror) const;
    Vec3 NormalAt(Vec2 place, float step) const;
    void DrawTree(const Tree& tree, int column, float eyeHeight, const std::vector<float>& distances,
                  Grid<Vec3>& image) const;

    // Only a reference, so the scenery must outlive the camera.
    const Scenery& m_scenery;
    Terrain m_terrain;
    Grid<Vec3> m_sky;
    std::vector<std::vector<Tree>> m_treesByColumn;  // far to near
    std::vector<Spruce> m_shadowCasters;
};

Camera::Camera(const Scenery& scenery)
    : m_scenery(scenery),
      m_terrain(kColumns, [&](Vec2 place) { return scenery.Height(place); }),
      m_sky(scenery.Sky()),
      m_treesByColumn(kColumns) {
    PlantTrees();
}

void Camera::PlantTrees() {
    std::vector<Spruce> spruces = m_scenery.Trees();
    // The lists by column inherit this order, which lets nearer trees paint over farther ones.
    std::stable_sort(spruces.begin(), spruces.end(),
                     [](const Spruce& a, const Spruce& b) { return Length(Flat(a.foot)) > Length(Flat(b.foot)); });
    for (const Spruce& spruce : spruces) {
        const Vec2 place = Flat(spruce.foot);
        const Tree tree{spruce, Length(place), LongitudeOf(place),
                        m_terrain.Exposure(place, spruce.height, m_scenery.Light())};
        if (tree.distance < kTreeShadowsWithin) m_shadowCasters.push_back(spruce);
        // Half the crown's width in columns: a 10 m tree has a radius of 2.7 m, which at 100 m is
        // 0.027 radians or about 18 columns.
        const float middle = UOf(tree.longitude) * kColumns, reach = spruce.Radius() / tree.distance / kSampleAngle;
        for (int column = FloorToInt(middle - reach); column < middle + reach; ++column) {
            // A tree behind the camera straddles the picture's edge, so column -3 becomes 4093.
            // Adding kColumns first matters, as the remainder of a negative number is negative.
            m_treesByColumn[(column + kColumns) % kColumns].push_back(tree);
        }
    }
}

Grid<Vec3> Camera::Expose() const {
    // Has to be complete before the second pass starts, since a ripple can reflect a neighbouring
    // column.
    const Grid<Vec3> mirror = RenderMirror();
    Grid<Vec3> image(kColumns, kRows);
    ParallelFor(kColumns, [&](int column) { RenderColumn(image, column, &mirror, [](int) { return true; }); });
    return image;
}

Grid<Vec3> Camera::RenderMirror() const {
    const float eyeHeight = m_scenery.EyeHeight();
    Grid<Vec3> mirror(kColumns, kRows);
    ParallelFor(kColumns, [&](int column) {
        const std::vector<float> distances = m_terrain.Trace(column, kRows, eyeHeight);
        // A row of the mirror image shows what the real eye sees reflected in the row equally far
        // below the horizon. That row is water if its ray has dropped by the full eye height: from
        // 2 m up, a hit at 100 m with a slope of 0.02 passes, but a bank hit at 75 m has dropped
        // only 1.5 m and fails.
        const auto isOnWater = [&](int row) {
            const float drop = distances[kRows - 1 - row] * std::tan(LatitudeAt(mirror.CentreOf(column, row).y));
            return std::abs(drop / eyeHeight - 1) < 0.01f;
        };
        RenderColumn(mirror, column, nullptr, isOnWater);
        // Ripples send rays a little beyond the water's edge, and there the last reflection carries on.
        for (int row = 1; row < kRows; ++row) {
            // Going downwards carries a value across a gap of any width. It also covers whatever
            // trees left in these rows, because `DrawTree` does not ask the filter.
            if (!isOnWater(row)) mirror.At(column, row) = mirror.At(column, row - 1);
        }
    });
    return mirror;
}

template <class Filter>
void Camera::RenderColumn(Grid<Vec3>& image, int column, const Grid<Vec3>* mirror, Filter isWanted) const {
    const float eyeHeight = mirror ? m_scenery.EyeHeight() : -m_scenery.EyeHeight();
    const std::vector<float> distances = m_terrain.Trace(column, kRows, eyeHeight);
    for (int row = 0; row < kRows; ++row) {
        if (!isWanted(row)) continue;
        const Vec2 uv = image.CentreOf(column, row);
        const bool isSky = distances[row] == Terrain::kNothing;
        image.At(column, row) = isSky ? m_sky.Nearest(uv) : Shade(DirectionAt(uv), distances[row], mirror);
    }
    for (const Tree& tree : m_treesByColumn[column]) DrawTree(tree, column, eyeHeight, distances, image);
}

Vec3 Camera::Shade(Vec3 view, float distance, const Grid<Vec3>* mirror) const {
    const Vec2 place = Flat(view) * (distance / Length(Flat(view)));
    const float height = m_scenery.Height(place);
    Spot spot{Raised(place, std::max(height, 0.0f)), {0, 1, 0}, view, 0, 1};
    spot.footprint = Length(spot.position - Vec3{0, m_scenery.EyeHeight(), 0}) * kSampleAngle;
    // The mirror pass has no `mirror` yet, so it goes on to shade such a point as ground.
    if (height <= 0 && mirror) return ShadeWater(m_scenery, spot, *mirror);

    spot.normal = NormalAt(place, spot.footprint);
    const Vec3 light = m_scenery.Light();
    spot.exposure = m_terrain.Exposure(place, 0, light);
    for (const Spruce& spruce : m_shadowCasters) spot.exposure *= spruce.Exposure(spot.position, light);
    return m_scenery.ThroughAir(m_scenery.Ground(spot), spot.position);
}

Vec3 Camera::NormalAt(Vec2 place, float step) const {
    // Measured a little nearer, or the slope from behind a crest would sparkle along it.
    place = place * (1 - 3 * kSampleAngle);
    const float height = m_scenery.Height(place);
    // The differences in height are left undivided and `step` stands in for 1: a rise of 0.1 over
    // a step of 0.1 towards +x gives (-0.1, 0.1, 0), a tilt of 45 degrees. `step` must be above 0,
    // or level ground would have no normal.
    return Normalize(
        {height - m_scenery.Height(place + Vec2{step, 0}), step, height - m_scenery.Height(place + Vec2{0, step})});
}

void Camera::DrawTree(const Tree& tree, int column, float eyeHeight, const std::vector<float>& distances,
                      Grid<Vec3>& image) const {
    const Spruce& spruce = tree.spruce;
    const auto rowAt = [&](float height) {
        return static_cast<int>(VOf(std::atan2(height - eyeHeight, tree.distance)) * kRows);
    };
    // The sine also copes with the picture's edge, where the two longitudes can differ by almost a
    // whole turn.
    const float across = std::sin(LongitudeAt(image.CentreOf(column, 0).x) - tree.longitude) * tree.distance;
    const int lastRow = rowAt(std::max(spruce.foot.y, 0.0f));
    for (int row = rowAt(spruce.foot.y + spruce.height); row <= lastRow; ++row) {
        // Ground hides the tree only if it is nearer by more than the crown's radius, so the slope
        // around the foot does not cut into it. Sky counts as very far and hides nothing.
        if (distances[row] < tree.distance - spruce.Radius()) continue;
        const float height = eyeHeight + tree.distance * std::tan(LatitudeAt(image.CentreOf(column, row).y));
        if (std::optional<Bough> bough = spruce.BoughAt(across, height - spruce.foot.y)) {
            bough->exposure = tree.exposure;
            image.At(column, row) = m_scenery.ThroughAir(m_scenery.Foliage(*bough), Raised(Flat(spruce.foot), height));
        }
    }
}

}  // namespace

Grid<Vec3> PaintSky(const std::function<Vec3(Vec3)>& radiance) {
    // Latitude 0 lies at v = 0.5, so the lower half stays black.
    return {kPanoramaWidth, kPanoramaHeight, [&](Vec2 uv) { return uv.y < 0.5f ? radiance(DirectionAt(uv)) : Vec3{}; }};
}

Picture Photograph(const Scenery& scenery) {
    const Grid<Vec3> light = Camera(scenery).Expose();
    return Picture::Paint(
        kPanoramaWidth, kPanoramaHeight, [&](Vec2 uv) { return Develop(light.Nearest(uv)); }, kOversampling);
}
