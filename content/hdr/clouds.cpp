/*
 * Models two kinds of cloud for a painted sky: Cirrus gives a flat veil by direction alone, while
 * CloudLayer marches rays through a volume. Its constructor bakes the cover into a map and the
 * billows into a repeating cube. Look then steps along the view ray and asks DensityAt for the
 * cloud at each point, and where there is some, SunlightAt marches from there towards the light
 * through the same density.
 */
#include "content/hdr/clouds.h"

#include "content/hdr/panorama.h"
#include "content/kit/noise.h"

using namespace kit;

namespace {

constexpr int kMapSize = 1536;
constexpr float kMapSpan = 80000;  // metres
// Rays start at the middle of the map, so none leaves it before this distance.
constexpr float kFarthest = kMapSpan / 2;
constexpr int kCubeSize = 64;  // a power of two
constexpr int kBubblesPerSide = 4;

constexpr int CubeIndex(int x, int y, int z) {
    // The mask wraps negative numbers too, which a remainder would not: with 64 cells, -1 becomes
    // 63 and 64 becomes 0.
    constexpr int kMask = kCubeSize - 1;
    return ((z & kMask) * kCubeSize + (y & kMask)) * kCubeSize + (x & kMask);
}

/// The squared distance to the nearest of points scattered one to a cell, in a space that repeats every `period`.
float Bubbles(Vec3 p, int period) {
    // A point outside the 27 cells searched is at least 1 away, so starting from 1 loses nothing.
    float nearest = 1;
    for (int neighbour = 0; neighbour < 27; ++neighbour) {
        const int x = FloorToInt(p.x) + neighbour % 3 - 1, y = FloorToInt(p.y) + neighbour / 3 % 3 - 1,
                  z = FloorToInt(p.z) + neighbour / 9 - 1;
        // Cells on opposite faces get the same point, which makes the cube tile: with a period of
        // 4, -1 becomes 3 and 4 becomes 0.
        Random random(Hash((x + period) % period, (y + period) % period, (z + period) % period) + period);
        const Vec3 offset = Vec3{x + random.Next(), y + random.Next(), z + random.Next()} - p;
        nearest = std::min(nearest, Dot(offset, offset));
    }
    return nearest;
}

/// Bubbles upon bubbles: 0 at their hearts and about 1 in the creases between them.
std::vector<float> MakeBillows() {
    std::vector<float> cube(kCubeSize * kCubeSize * kCubeSize);
    ParallelFor(kCubeSize, [&](int z) {
        for (int y = 0; y < kCubeSize; ++y) {
            for (int x = 0; x < kCubeSize; ++x) {
                const Vec3 p = Vec3{x + 0.5f, y + 0.5f, z + 0.5f} * kBubblesPerSide / kCubeSize;
                cube[CubeIndex(x, y, z)] = Bubbles(p, kBubblesPerSide) + 0.45f * Bubbles(p * 2, 2 * kBubblesPerSide);
            }
        }
    });
    return cube;
}

}  // namespace

float Cirrus(Vec3 view, Vec2 wind, int seed) {
    // The 0.12 limits the stretch towards the horizon, where the divisor would otherwise reach 0.
    const Vec2 p = InFrameOf(wind, Flat(view) / (view.y + 0.12f));
    const Vec2 curled = p + Vec2{Fbm(p * 1.1f, 3, seed), Fbm(p * 1.1f, 3, seed + 1, 0.4f)} * 0.24f;
    // The noise changes about seven times as fast along the second axis as along the first, which
    // draws it out into fibres.
    const float fibres = Fbm(curled * Vec2{1.1f, 8}, 6, seed + 2, 0.66f);
    const float patches = Fbm(p * Vec2{0.8f, 1.5f}, 4, seed + 3);
    return Square(Smoothstep(-0.35f, 1.3f, 0.6f * fibres + patches)) * Smoothstep(0.1f, 0.5f, view.y);
}

CloudLayer::CloudLayer(const Shape& shape, const std::function<float(Vec2)>& cover)
    : m_shape(shape),
      m_cover(kMapSize, kMapSize,
              [&](Vec2 uv) {
                  // Maps 0 to 1 onto -40000 to 40000 metres. DensityAt does the reverse, and the
                  // two must agree.
                  return cover((uv - Vec2{0.5f, 0.5f}) * kMapSpan);
              }),
      m_billows(MakeBillows()) {}

float CloudLayer::BillowAt(Vec3 p) const {
    // One billow spans 16 cells, so the pattern repeats every four billows: every 2240 m for a
    // size of 560.
    p = p * (kCubeSize / (kBubblesPerSide * m_shape.billow));
    const int x = FloorToInt(p.x), y = FloorToInt(p.y), z = FloorToInt(p.z);
    const auto edge = [&](int j, int k) {
        return Mix(m_billows[CubeIndex(x, y + j, z + k)], m_billows[CubeIndex(x + 1, y + j, z + k)], p.x - x);
    };
    return Mix(Mix(edge(0, 0), edge(1, 0), p.y - y), Mix(edge(0, 1), edge(1, 1), p.y - y), p.z - z);
}

float CloudLayer::DensityAt(Vec3 p) const {
    constexpr float kWidestAt = 0.16f;  // of the way up: cloud has a flat base and a tall dome
    // From 0 at the base to 1 at the top. The taper falls from 1 to 0 at 0.16 and climbs back to
    // 1, and cloud exists where the cover exceeds it: a cover of 0.25 fills levels 0.08 to 0.58.
    const float level = (p.y - m_shape.base) / (m_shape.top - m_shape.base);
    const float taper =
        level < kWidestAt ? Square(1 - level / kWidestAt) : Square((level - kWidestAt) / (1 - kWidestAt));
    float body = m_cover.Sample(Flat(p) / kMapSpan + Vec2{0.5f, 0.5f}) - taper;
    // The later steps only subtract, so a body that is used up here cannot come back, and the
    // costlier lookups can be skipped.
    if (body <= 0) return 0;
    body -= 0.42f * BillowAt(p);
    if (body <= 0) return 0;
    const Vec3 finer = Raised(NextOctave(Flat(p)), 2 * p.y) * 1.6f;
    body -= 0.19f * BillowAt(finer);
    if (body <= 0) return 0;
    body -= 0.09f * BillowAt(finer * 2.9f);
    return Saturate(body * 9) * m_shape.opacity;
}

float CloudLayer::SunlightAt(Vec3 p, Vec3 light) const {
    constexpr int kSteps = 5;
    // The steps grow with distance, so the cloud close by is sampled finely. A billow of 560
    // starts with 31 m, and the five steps reach about 1310 m.
    float depth = 0, step = m_shape.billow / 18;
    for (int i = 0; i < kSteps; ++i, step *= 2.2f) {
        depth += DensityAt(p + light * (step / 2)) * step;
        p += light * step;
    }
    // The second term is light that has been scattered many times, and gets much further in.
    return 0.65f * std::exp(-depth) + 0.35f / (1 + 0.3f * depth);
}

CloudView CloudLayer::Look(Vec3 view, Vec3 light) const {
    CloudView seen;
    // As many steps as the shape allows carry the ray from base to top, so a slanted ray takes
    // longer ones: 1400 m in 150 steps is 9.3 m straight up and 93 m where view.y is 0.1. The view
    // must point above the horizon.
    const float step = (m_shape.top - m_shape.base) / (view.y * m_shape.steps);
    // Each ray starts at its own offset, which turns the slices into fine grain.
    const float jitter = ToUnit(Hash(FloorToInt(view.x * 1e6f), FloorToInt(view.z * 1e6f)));
    float t = m_shape.base / view.y + jitter * step, weightedDistance = 0;
    for (int i = 0; i < m_shape.steps && t < kFarthest && seen.clear > 0.004f; ++i, t += step) {
        const Vec3 p = view * t;
        const float density = DensityAt(p);
        if (density == 0) continue;
        // The part of the light still passing that this step stops: at a density of 0.018, 9.3 m
        // stops about 15%. The last factor fades the cloud out between 20 and 40 km, ahead of the
        // map's edge.
        const float share = seen.clear * (1 - std::exp(-density * step)) * Smoothstep(kFarthest, kFarthest / 2, t);
        seen.sunlit += share * SunlightAt(p, light);
        seen.skylit +=
            share * Mix(0.55f, 1.3f, (i + jitter) / m_shape.steps) * (1.35f - 0.35f * density / m_shape.opacity);
        seen.clear -= share;
        weightedDistance += share * t;
    }
    // The shares add up to 1 - clear, so this is their mean distance. A ray that meets no cloud
    // keeps 0, which avoids dividing by zero.
    if (seen.clear < 1) seen.distance = weightedDistance / (1 - seen.clear);
    return seen;
}
