#include "content/hdr/clouds.h"
#include "content/hdr/landforms.h"
#include "content/hdr/palette.h"
#include "content/hdr/panorama.h"
#include "content/hdr/panoramas.h"
#include "content/hdr/scenery.h"
#include "content/kit/noise.h"

using namespace kit;

namespace {

const Vec3 kSun = Direction(Radians(-78), Radians(17));
constexpr Vec3 kSunlight{3.9f, 2.9f, 1.9f};

// By the sine of the elevation.
constexpr Stop kSky[] = {{0, {1.05f, 0.84f, 0.68f}},     {0.08f, {0.66f, 0.74f, 0.8f}},
                         {0.22f, {0.25f, 0.5f, 0.8f}},   {0.45f, {0.075f, 0.25f, 0.62f}},
                         {0.75f, {0.03f, 0.13f, 0.44f}}, {1.2f, {0.014f, 0.07f, 0.3f}}};

/// The sky with the glare around the sun, but without the sun itself.
Vec3 Air(Vec3 view) {
    const float fromSun = DegreesBetween(view, kSun);
    return Gradient(kSky, std::max(view.y, 0.0f)) + Vec3{1.1f, 0.72f, 0.3f} * Bell(fromSun, 30) * 0.55f +
           Vec3{3.4f, 2.4f, 1.2f} * std::exp(-fromSun / 5);
}

float CloudCover(Vec2 place) {
    const float gapForSun = Bell(Length(place - Flat(kSun) * (1900 / kSun.y)), 1900);
    return 0.17f + 0.95f * Fbm(place / 2100, 4, 31, 0.5f) + 0.2f * Noise(place / 8000, 32) - 0.6f * gapForSun;
}

/// The height of a row of dunes, from 0 to 1, by `phase` along the wind: a long back, a sharp crest at every whole
/// number, and a steep face in its lee.
float DuneProfile(float phase) {
    constexpr float kLee = 0.36f;
    const float t = Fract(phase);
    const float rise = t < kLee ? 1 - t / kLee : (t - kLee) / (1 - kLee);
    return t < kLee ? rise * rise * (1.7f - 0.7f * rise) : rise * rise * (2.35f - 1.35f * rise);
}

/// Rows of dunes about one unit apart, whose crests wind, swell and sink away.
float DuneField(Vec2 p, Vec2 wind, int seed) {
    const float winding = 0.62f * Noise(p * 0.62f, seed) + 0.17f * Noise(p * 1.7f, seed + 1);
    return DuneProfile(Dot(p, wind) + winding) * Saturate(0.56f + 0.55f * Noise(p * 0.8f, seed + 2));
}

/// The dune that the camera stands on: its crest winds away ahead and behind.
float NearDune(Vec2 place) {
    const float along = place.y;
    const float crest = -1.3f + 4.5f * std::sin(along / 9) * Bell(along, 60) - 13 * std::sin(along / 37) + 0.1f * along;
    const float aside = crest - place.x;
    const float summit = 33 - 16 * (1 - Bell(along, 42)) + 24 * Bell(along - 150, 62) + 17 * Bell(along + 130, 55);
    const float drop = aside > 0 ? 0.6f * aside : 0.2f * -aside + 0.0035f * Square(aside);
    return summit - drop - 40 * Smoothstep(170, 330, std::abs(along));
}

class Dunes : public Scenery {
public:
    float EyeHeight() const override { return Height({}) + 2.2f; }
    Vec3 Light() const override { return kSun; }

    float Height(Vec2 place) const override {
        constexpr float kFloor = 1;  // above the water
        const float distance = Length(place);
        const float great = DuneField(place / 900, PlaceAt(62, 1), 64) * 290 * Smoothstep(160, 1000, distance);
        const float middling = DuneField(place / 130, PlaceAt(75, 1), 70) * 25 * Smoothstep(230, 40, great);
        const float small = DuneField(place / 33, PlaceAt(110, 1), 80) * 3.2f * Smoothstep(22, 4, middling + great / 8);
        const float field = kFloor + great + middling + small;
        return SmoothMax(field, NearDune(place), 5);
    }

    Grid<Vec3> Sky() const override {
        const CloudLayer clouds({1500, 2750, 520, 0.02f, 150}, CloudCover);
        return PaintSky([&](Vec3 view) {
            const CloudView cloud = clouds.Look(view, kSun);
            const float fromSun = DegreesBetween(view, kSun);
            const Vec3 air = Air(view), sky = air + Vec3{30, 26, 18} * Bell(fromSun, 1.3f);
            const Vec3 lit = kSunlight * (cloud.sunlit * (0.72f + 1.5f * Bell(fromSun, 35))) +
                             Vec3{0.17f, 0.2f, 0.33f} * cloud.skylit;
            return Mix(sky * cloud.clear + lit, air, (1 - std::exp(-cloud.distance / 26000)));
        });
    }

    Vec3 Ground(const Spot& spot) const override {
        const Vec2 place = Flat(spot.position);
        const Vec3 normal = Rippled(spot);
        const float grain = 0.07f * Noise(place * 130) * Smoothstep(0.012f, 0.003f, spot.footprint);
        const Vec3 sand = Mix(Vec3{0.6f, 0.235f, 0.075f}, {0.68f, 0.33f, 0.13f},
                              Saturate(0.45f + 0.5f * Fbm(place / 40, 5, 5, 0.65f)));
        const Vec3 fromSky = Vec3{0.1f, 0.16f, 0.52f} * Square(normal.y);
        const Vec3 fromSand = Vec3{0.5f, 0.2f, 0.08f} * (0.1f + 1.2f * (1 - normal.y));
        return sand * (kSunlight * (Saturate(Dot(normal, kSun)) * spot.exposure) + fromSky + fromSand) * (0.8f + grain);
    }

    Vec3 ThroughAir(Vec3 color, Vec3 position) const override {
        const float distance = Length(position);
        const Vec3 haze = Air(Raised(Flat(position) / distance, 0.035f)) * Vec3{0.95f, 0.82f, 0.82f};
        return Mix(color, haze, 1 - std::exp(-distance / 8500));
    }

private:
    /// The normal with the ripples that the wind leaves on all but the steepest sand.
    static Vec3 Rippled(const Spot& spot) {
        constexpr float kSpacing = 0.26f;
        const Vec2 wind = PlaceAt(68, 1), p = Flat(spot.position) / kSpacing;
        const float blur =
            spot.footprint / kSpacing * Mix(1.0f, 1 / std::max(-Dot(spot.view, spot.normal), 0.1f), 0.35f);
        const float strength = Smoothstep(0.45f, 0.08f, blur) * Smoothstep(0.84f, 0.93f, spot.normal.y);
        if (strength == 0) return spot.normal;

        // Two trains of slightly different length take turns, and where they meet the ripples fork.
        const float phase = kTau * (Dot(p, wind) + 1.5f * Noise(p * 0.11f, 1) + 0.3f * Noise(p * 0.42f, 2));
        const auto slopeOf = [](float x) { return std::sin(x) + 0.35f * std::cos(2 * x); };
        const float slope = Mix(slopeOf(phase), slopeOf(phase * 1.17f), Smoothstep(-0.25f, 0.25f, Noise(p * 0.16f, 3)));
        return Normalize(spot.normal + Raised(wind, 0) * (0.24f * slope * strength));
    }
};

}  // namespace

Picture PaintDunes() { return Photograph(Dunes()); }
