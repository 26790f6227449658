#include "content/hdr/terrain.h"

#include "content/hdr/panorama.h"

using namespace kit;

namespace {

constexpr int kRings = 3600;
constexpr float kNearest = 0.25f;
constexpr float kFarthest = 24000;
const float kLogSpan = std::log(kFarthest / kNearest);

float DistanceAt(float v) { return kNearest * std::exp(v * kLogSpan); }

}  // namespace

Terrain::Terrain(int columns, const std::function<float(Vec2)>& heightAt)
    : m_surface(columns, kRings,
                [&](Vec2 uv) { return std::max(heightAt(Bearing(LongitudeAt(uv.x)) * DistanceAt(uv.y)), 0.0f); }) {}

std::vector<float> Terrain::Trace(int column, int rows, float eyeHeight) const {
    struct Station {
        float distance, row;
    };
    const auto stationAt = [&](int ring) {
        // Ring -1 stands for the ground under the eye.
        const float distance = ring < 0 ? 0 : DistanceAt(m_surface.CentreOf(column, ring).y);
        const float rise = m_surface.At(column, std::max(ring, 0)) - eyeHeight;
        return Station{distance, VOf(std::atan2(rise, distance)) * rows - 0.5f};
    };

    // From far to near, each stretch of ground that faces the eye paints over what lies behind it.
    std::vector<float> distances(rows, kNothing);
    Station outer = stationAt(kRings - 1);
    for (int ring = kRings - 2; ring >= -1; --ring) {
        const Station inner = stationAt(ring);
        for (int row = FloorToInt(outer.row) + 1; row <= inner.row; ++row) {
            distances[row] = Mix(outer.distance, inner.distance, (row - outer.row) / (inner.row - outer.row));
        }
        outer = inner;
    }
    return distances;
}

float Terrain::Exposure(Vec2 place, float clearance, Vec3 light) const {
    constexpr float kPenumbra = 0.012f;  // radians
    constexpr float kStride = 1.2f;
    constexpr float kReach = 6000;

    // The survey is coarser far away, and a ray that starts too close would be shadowed by its own sample.
    const float cell = (Length(place) + 1) * kLogSpan / kRings;
    const Vec3 start = Raised(place, SurfaceAt(place) + clearance + cell / 4);
    float gap = kPenumbra;
    for (float t = 2 * cell; t < std::min(kReach, 4000 * cell) && gap > -kPenumbra; t *= kStride) {
        const Vec3 p = start + light * t;
        gap = std::min(gap, (p.y - SurfaceAt(Flat(p))) / t);
    }
    return Smoothstep(-kPenumbra, kPenumbra, gap);
}

float Terrain::SurfaceAt(Vec2 place) const {
    return m_surface.Sample({UOf(LongitudeOf(place)), std::log(std::max(Length(place) / kNearest, 1.0f)) / kLogSpan});
}
