#include "content/hdr/landforms.h"

#include "content/hdr/panorama.h"
#include "content/kit/noise.h"

using namespace kit;

namespace {

/// Noise folded into sharp crests, from 0 to about 1. Each octave grows on the crests of the last, so that the valleys
/// stay smooth, as if filled with scree.
float Ridges(Vec2 p, int octaves, int seed) {
    float sum = 0, strength = 0.5f, footing = 1;
    for (int i = 0; i < octaves; ++i, p = NextOctave(p), strength *= 0.47f) {
        const float crest = Square(1 - std::abs(Noise(p, seed)));
        sum += crest * footing * strength;
        footing = Mix(footing, Saturate(1.5f * crest), 0.6f);
    }
    return sum;
}

}  // namespace

MountainRange::MountainRange(const std::vector<Landmark>& summits, int seed) : m_seed(seed) {
    for (const Landmark& summit : summits) {
        m_cones.push_back({PlaceAt(summit.degrees, summit.distance), summit.height, summit.radius});
    }
}

float MountainRange::Height(Vec2 place) const {
    constexpr float kBed = -30, kRidgeSpacing = 1250, kClearing = 300;
    if (Length(place) < kClearing) return kBed;

    // Pushed about like this, the cones grow shoulders and spurs.
    const Vec2 pushed = place + Vec2{Fbm(place / 1300, 2, m_seed + 3), Fbm(place / 1300, 2, m_seed + 4)} * 330;
    float mass = 0;
    for (const Cone& cone : m_cones) {
        const float inside = Saturate(1 - Length(pushed - cone.centre) / cone.radius);
        const float profile = inside * Mix(0.35f, 1.0f, inside);
        mass = std::max(mass, cone.height * profile * (1.3f - 0.45f * profile));
    }
    if (mass == 0) return kBed;

    const Vec2 p = place / kRidgeSpacing;
    const Vec2 bend = Vec2{Noise(p * 1.7f, m_seed + 1), Noise(p * 1.7f, m_seed + 2)} * 0.13f;
    const float relief = 950 * (1 - std::exp(-mass / 800));
    return kBed + mass + relief * (Ridges(p + bend, 8, m_seed) - 0.52f);
}

float BoulderHeight(Vec2 offset, float height, float radius, int seed) {
    constexpr int kFaces = 11;
    constexpr float kBeside = -1;
    const Vec2 p = offset / radius;
    if (Dot(p, p) > 3) return kBeside;

    // Planes cut the rock from above: the outer ones are its steep sides, the inner ones its top.
    Random random(seed);
    float cut = -2;
    for (int face = 0; face < kFaces; ++face) {
        const Vec2 outward = Bearing(2.4f * face + random.Next());
        const float steepness = face < 3 ? random.Between(0.2f, 0.6f) : random.Between(1.2f, 3.6f);
        const float reach = face < 3 ? 1.05f / steepness : random.Between(0.8f, 1.15f);
        cut = SmoothMax(cut, (Dot(p, outward) - reach) * steepness, 0.22f);
    }
    return height * (0.09f * Fbm(p * 2.2f, 6, seed, 0.52f) - cut);
}
