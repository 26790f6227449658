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
    : m_centreHeight(std::max(heightAt({}), 0.0f)), m_surface(columns, kRings, [&](Vec2 uv) {
          return std::max(heightAt(Bearing(LongitudeAt(uv.x)) * DistanceAt(uv.y)), 0.0f);
      }) {}

std::vector<float> Terrain::Trace(int column, int rows, float eyeHeight) const {
    struct Station {
        float distance, row;
    };
    const auto station = [&](float distance, float height) {
        return Station{distance, VOf(std::atan2(height - eyeHeight, distance)) * rows - 0.5f};
    };
    const auto stationAt = [&](int ring) {
        if (ring < 0) return station(0, m_centreHeight);
        return station(DistanceAt(m_surface.CentreOf(column, ring).y), m_surface.At(column, ring));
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
    constexpr float kStride = 1.12f;
    constexpr int kRefinements = 4;
    constexpr float kReach = 6000;

    // The survey is coarser far away, and a ray that starts too close would be shadowed by its own sample.
    const float cell = (Length(place) + 1) * kLogSpan / kRings;
    const Vec3 start = Raised(place, SurfaceAt(place) + clearance + cell / 4);
    float gap = 1, closest = 0;  // the least angle by which the ray clears the ground, and where
    const auto probe = [&](float t) {
        const Vec3 p = start + light * t;
        const float angle = (p.y - SurfaceAt(Flat(p))) / t;
        if (angle >= gap) return;
        gap = angle;
        closest = t;
    };
    for (float t = 2 * cell; t < std::min(kReach, 4000 * cell) && gap > -kPenumbra; t *= kStride) probe(t);

    // A sharp crest hides between two strides, and would cast a saw-toothed shadow.
    float spread = (kStride - 1) / 2;
    for (int i = 0; i < kRefinements && gap < 1; ++i, spread /= 2) {
        for (float t : {closest * (1 - spread), closest * (1 + spread)}) probe(t);
    }
    return Smoothstep(-kPenumbra, kPenumbra, gap);
}

float Terrain::SurfaceAt(Vec2 place) const {
    const float out = Length(place) / kNearest;
    const float height = m_surface.Sample({UOf(LongitudeOf(place)), std::log(std::max(out, 1.0f)) / kLogSpan});
    return out < 1 ? Mix(m_centreHeight, height, out) : height;
}
